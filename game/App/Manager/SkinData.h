// The saved record of one unlocked skin.
#pragma once

namespace Tessera::App::Manager {

// Holds one skin's number, status and amount, with a member list that lets generic code visit each
// field by name.
struct SkinData {
    enum class StatusType { Lock = 0, Unlock = 1 };

    int No = 1;
    StatusType Status = StatusType::Lock;
    int Amount = 0;

    template <class Self, class F>
    static void Members(Self& self, F&& member) {
        member("No", self.No);
        member("Status", self.Status);
        member("Amount", self.Amount);
    }
};

// A number cast to the enum can be undeclared: 2 gives false. A new status must be added here.
constexpr bool IsDeclared(SkinData::StatusType v) {
    return v == SkinData::StatusType::Lock || v == SkinData::StatusType::Unlock;
}

}  // namespace Tessera::App::Manager
