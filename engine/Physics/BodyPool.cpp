#include "engine/Physics/BodyPool.h"

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace Engine {

namespace {

constexpr std::size_t kAlign = 16;  // Bullet's own alignment for its math types
constexpr std::size_t kSlot = (sizeof(btRigidBody) + kAlign - 1) / kAlign * kAlign;
constexpr std::size_t kSlotsPerChunk = 256;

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
            chunks_.push_back(::operator new(kSlot * kSlotsPerChunk, std::align_val_t(kAlign)));
            used_ = 0;
        }
        return static_cast<std::byte*>(chunks_.back()) + kSlot * used_++;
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
