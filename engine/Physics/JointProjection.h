// A position pass after each Bullet step that moves jointed bodies until their pivots meet again. The
// velocity solver leaves a chain of light links under a heavy load stretched by several per cent; closing
// the gaps from the support outwards, each moving only the body further from it, keeps ropes taut.
#pragma once

#include <vector>

#include <LinearMath/btVector3.h>

class btDynamicsWorld;
class btRigidBody;
class btTypedConstraint;

namespace Engine {

class JointProjection {
public:
    // `iterations` sweeps over the world's enabled hinges and fixed joints; 0 does nothing.
    void Run(btDynamicsWorld& world, int iterations);

private:
    // One pivot pair to close, and which of its bodies may move for it. The pivots are read again at each
    // run: a joint rebuilt with new frames may come back at the address of the one it replaces.
    struct Pivot {
        btTypedConstraint* constraint;
        btRigidBody* a;
        btRigidBody* b;
        btVector3 localA, localB;
        bool moveA, moveB;
    };
    // What a plan was made for: the joints, their bodies, and the masses and wakefulness of those.
    struct Key {
        btTypedConstraint* constraint;
        const btRigidBody* bodyA;
        const btRigidBody* bodyB;
        float inverseMassA, inverseMassB;
        bool operator==(const Key&) const = default;
    };

    void Plan(const std::vector<btTypedConstraint*>& constraints);

    std::vector<btTypedConstraint*> constraints_;
    std::vector<Key> key_, planned_;
    std::vector<Pivot> plan_;  // from the supports outwards
    std::vector<btRigidBody*> moved_;
};

}  // namespace Engine
