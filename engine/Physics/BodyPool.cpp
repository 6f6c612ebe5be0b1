#include "engine/Physics/BodyPool.h"

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace Engine {

namespace {

constexpr std::size_t kLine = 64;
// Whole cache lines per slot, so that every body lies the same way across them.
constexpr std::size_t kSlot = (sizeof(btRigidBody) + kLine - 1) / kLine * kLine + kLine;
constexpr std::size_t kSlotsPerChunk = 256;

// Where in its slot a body starts: so that its pose (read by every pass over the bodies, and by the sync
// after each step) fills one cache line instead of straddling two.
std::size_t BodyOffset() {
    static const std::size_t offset = [] {
        alignas(btRigidBody) unsigned char probe[sizeof(btRigidBody)];
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, nullptr);
        auto* body = new (probe) btRigidBody(info);
        const auto pose = static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&body->getWorldTransform()) - probe);
        body->~btRigidBody();
        const std::size_t offset = (kLine - pose % kLine) % kLine;
        return offset % alignof(btRigidBody) == 0 ? offset : 0;
    }();
    return offset;
}

// Chunks live as long as the program: a slot freed by one scene is taken by the next body made.
class Slots {
public:
    void* Take() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!free_.empty()) {
            void* p = free_.back();
            free_.pop_back();
            return p;
        }
        if (chunks_.empty() || used_ == kSlotsPerChunk) {
            chunks_.push_back(::operator new(kSlot * kSlotsPerChunk, std::align_val_t(kLine)));
            used_ = 0;
        }
        return static_cast<std::byte*>(chunks_.back()) + kSlot * used_++ + BodyOffset();
    }

    void Give(void* p) {
        std::lock_guard<std::mutex> lock(mutex_);
        free_.push_back(p);
    }

private:
    std::mutex mutex_;
    std::vector<void*> chunks_;
    std::vector<void*> free_;
    std::size_t used_ = 0;
};

Slots& Pool() {
    static Slots* slots = new Slots;  // never destroyed: bodies of static objects may outlive any order
    return *slots;
}

}  // namespace

void BodyPool::Release::operator()(btRigidBody* body) const {
    if (!body) return;
    body->~btRigidBody();
    Pool().Give(body);
}

BodyPool::Handle BodyPool::Make(float mass) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, nullptr, btVector3(1, 1, 1));
    void* slot = Pool().Take();
    try {
        return Handle(new (slot) btRigidBody(info));
    } catch (...) {
        Pool().Give(slot);
        throw;
    }
}

}  // namespace Engine
