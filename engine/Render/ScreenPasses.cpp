/*
 * Keeps a list of drawing callbacks per runtime and runs them to gather quads. Add keeps the list
 * sorted and returns a subscription whose callback only raises a flag. Collect erases flagged
 * entries before it runs the rest.
 */
#include "engine/Render/ScreenPasses.h"

#include <algorithm>
#include <memory>

#include "engine/Core/Runtime.h"

namespace Engine {

namespace {
class PassList final : public RuntimeService {
public:
    explicit PassList(Runtime&) {}
    ServiceOrder Order() const override { return ServiceOrder::Idle; }
    void OnPhase(FramePhase, float) override {}

    struct Entry {
        int order;
        std::uint64_t seq;
        std::function<void(std::vector<ScreenQuad>&)> pass;
        std::shared_ptr<bool> removed;
    };
    std::vector<Entry> entries;
    std::uint64_t nextSeq = 0;
};
}  // namespace

Subscription ScreenPasses::Add(Runtime& runtime, int order, std::function<void(std::vector<ScreenQuad>&)> pass) {
    auto& list = runtime.Service<PassList>();
    auto removed = std::make_shared<bool>(false);
    list.entries.push_back({order, list.nextSeq++, std::move(pass), removed});
    std::stable_sort(list.entries.begin(), list.entries.end(),
                     [](const auto& a, const auto& b) { return a.order != b.order ? a.order < b.order : a.seq < b.seq; });
    // Held weakly, so unsubscribing after the entry is gone does nothing.
    std::weak_ptr<bool> weak = removed;
    return Subscription([weak] {
        if (auto r = weak.lock()) *r = true;
    });
}

std::vector<ScreenQuad> ScreenPasses::Collect(Runtime& runtime) {
    auto& list = runtime.Service<PassList>();
    std::erase_if(list.entries, [](const auto& e) { return *e.removed; });
    std::vector<ScreenQuad> out;
    const auto entries = list.entries;  // a pass may add or remove passes
    // The copies share their flags with the list: a pass removed by an earlier one is skipped at
    // once, while an added pass waits for the next Collect.
    for (auto& e : entries)
        if (!*e.removed) e.pass(out);
    return out;
}

}  // namespace Engine
