/*
 * Closes the gaps left between the pivots of hinge and six-degree-of-freedom joints by moving the
 * bodies directly. Run collects the joints, has Plan order them outward from the supports when the
 * set has changed, and then corrects them one after another for a number of passes. Only pivot
 * positions are corrected, not joint angles or limits. Poses are edited in place during the passes
 * and handed to Bullet as final at the end.
 */
#include "engine/Physics/JointProjection.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <BulletDynamics/Dynamics/btDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace Engine {

namespace {

// The matrix form of a cross product: Skew(r) * v equals r cross v.
btMatrix3x3 Skew(const btVector3& r) { return btMatrix3x3(0, -r.z(), r.y(), r.z(), 0, -r.x(), -r.y(), r.x(), 0); }

// Turns the body's frame by the small rotation vector `angle` (radians about world axes).
void Turn(btTransform& t, const btVector3& angle) {
    // The angle is also the divisor for the axis, so a vanishing one must return early. The origin
    // stays put, which means the body turns about its centre of mass.
    const btScalar a = angle.length();
    if (a < btScalar(1e-9)) return;
    t.setBasis(btMatrix3x3(btQuaternion(angle / a, a)) * t.getBasis());
}

// A sleeping, static or kinematic body stays where it is and holds what hangs from it.
float InverseMass(const btRigidBody& b) {
    return b.isStaticOrKinematicObject() || !b.isActive() ? 0.0f : static_cast<float>(b.getInvMass());
}

// Pivots casts by constraint type and takes anything but a hinge for a D6 spring joint, so a type
// added here needs a branch there.
bool Projected(const btTypedConstraint& c) {
    if (!c.isEnabled()) return false;
    return c.getConstraintType() == HINGE_CONSTRAINT_TYPE || c.getConstraintType() == D6_SPRING_2_CONSTRAINT_TYPE;
}

void Pivots(btTypedConstraint& c, btVector3& a, btVector3& b) {
    if (c.getConstraintType() == HINGE_CONSTRAINT_TYPE) {
        auto& h = static_cast<btHingeConstraint&>(c);
        a = h.getAFrame().getOrigin();
        b = h.getBFrame().getOrigin();
    } else {
        auto& d = static_cast<btGeneric6DofSpring2Constraint&>(c);
        a = d.getFrameOffsetA().getOrigin();
        b = d.getFrameOffsetB().getOrigin();
    }
}

}  // namespace

// Decides the order of the joints and which side of each may move. For a support S with links A
// and B hanging in a row, the plan is S-A moving A, then A-B moving B, so one pass carries a
// correction down the whole chain.
void JointProjection::Plan(const std::vector<btTypedConstraint*>& constraints) {
    plan_.clear();
    std::unordered_map<const btRigidBody*, int> index;
    std::vector<btRigidBody*> bodies;
    // Numbers bodies in the order they are first met; bodies, joints and reached all use this
    // index.
    auto indexOf = [&](btRigidBody& b) {
        auto [it, added] = index.emplace(&b, static_cast<int>(bodies.size()));
        if (added) bodies.push_back(&b);
        return it->second;
    };
    std::vector<std::vector<int>> joints;  // per body: the constraints at it
    for (std::size_t k = 0; k < constraints.size(); ++k)
        for (btRigidBody* b : {&constraints[k]->getRigidBodyA(), &constraints[k]->getRigidBodyB()}) {
            const std::size_t i = static_cast<std::size_t>(indexOf(*b));
            if (joints.size() <= i) joints.resize(i + 1);
            joints[i].push_back(static_cast<int>(k));
        }

    // Breadth first from the supports: a joint met first from one side moves only the body beyond it. A
    // group that hangs from nothing grows from its heaviest body; a joint that closes a loop moves both.
    std::vector<char> reached(bodies.size(), 0), done(constraints.size(), 0);
    std::deque<int> queue;
    auto grow = [&] {
        while (!queue.empty()) {
            const int i = queue.front();
            queue.pop_front();
            for (int k : joints[static_cast<std::size_t>(i)]) {
                if (done[static_cast<std::size_t>(k)]) continue;
                done[static_cast<std::size_t>(k)] = 1;
                btTypedConstraint& c = *constraints[static_cast<std::size_t>(k)];
                Pivot p{&c, &c.getRigidBodyA(), &c.getRigidBodyB(), {}, {}, false, false};
                const int other = index[p.a] == i ? index[p.b] : index[p.a];
                // Both ends are already placed, so neither has priority. In a chain S1-A-B-S2 held
                // at both ends, S1-A moves A, S2-B moves B, and A-B then moves both.
                if (reached[static_cast<std::size_t>(other)]) {
                    p.moveA = InverseMass(*p.a) > 0;
                    p.moveB = InverseMass(*p.b) > 0;
                } else {
                    reached[static_cast<std::size_t>(other)] = 1;
                    queue.push_back(other);
                    (bodies[static_cast<std::size_t>(other)] == p.a ? p.moveA : p.moveB) =
                        InverseMass(*bodies[static_cast<std::size_t>(other)]) > 0;
                }
                // A joint between two immovable bodies has nothing to correct.
                if (p.moveA || p.moveB) plan_.push_back(p);
            }
        }
    };
    // All supports are queued before growing, so a chain held at several points is filled from
    // each of them at an even pace.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (InverseMass(*bodies[i]) == 0) {
            reached[i] = 1;
            queue.push_back(static_cast<int>(i));
        }
    grow();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (reached[i]) continue;
        // The heaviest body of the group this one belongs to.
        std::vector<int> group{static_cast<int>(i)};
        std::vector<char> seen(bodies.size(), 0);
        seen[i] = 1;
        int root = static_cast<int>(i);
        // The group grows while it is walked, which collects every body connected to this one.
        for (std::size_t g = 0; g < group.size(); ++g)
            for (int k : joints[static_cast<std::size_t>(group[g])]) {
                const btTypedConstraint& c = *constraints[static_cast<std::size_t>(k)];
                for (const btRigidBody* b : {&c.getRigidBodyA(), &c.getRigidBodyB()}) {
                    const int j = index[b];
                    if (seen[static_cast<std::size_t>(j)]) continue;
                    seen[static_cast<std::size_t>(j)] = 1;
                    group.push_back(j);
                    // The smallest inverse mass is the largest mass: of 1, 5 and 2 the body of
                    // mass 5 becomes the root. On a tie the first one met stays.
                    if (InverseMass(*bodies[static_cast<std::size_t>(j)]) < InverseMass(*bodies[static_cast<std::size_t>(root)]))
                        root = j;
                }
            }
        reached[static_cast<std::size_t>(root)] = 1;
        queue.push_back(root);
        // Growing now marks the whole group as reached, so the outer loop skips its other members.
        grow();
    }
}

void JointProjection::Run(btDynamicsWorld& world, int iterations) {
    if (iterations <= 0) return;
    constraints_.clear();
    key_.clear();
    for (int i = 0; i < world.getNumConstraints(); ++i) {
        btTypedConstraint* c = world.getConstraint(i);
        if (!Projected(*c)) continue;
        constraints_.push_back(c);
        // The inverse masses belong to the key because a body that falls asleep or wakes switches
        // between 0 and its real value, which changes the supports and thus the plan.
        key_.push_back({c, &c->getRigidBodyA(), &c->getRigidBodyB(), InverseMass(c->getRigidBodyA()),
                        InverseMass(c->getRigidBodyB())});
    }
    if (key_ != planned_) {
        Plan(constraints_);
        planned_ = key_;
    }
    if (plan_.empty()) return;
    // Read on every run, since the frames can change while the key stays the same.
    for (Pivot& p : plan_) Pivots(*p.constraint, p.localA, p.localB);

    for (int pass = 0; pass < iterations; ++pass)
        for (const Pivot& p : plan_) {
            // These are references to the live poses, so each joint sees the corrections made by
            // those before it.
            btTransform& ta = p.a->getWorldTransform();
            btTransform& tb = p.b->getWorldTransform();
            const btVector3 ra = ta.getBasis() * p.localA;
            const btVector3 rb = tb.getBasis() * p.localB;
            const btVector3 gap = (tb.getOrigin() + rb) - (ta.getOrigin() + ra);
            // Compares the squared length, so gaps under 1e-7 count as closed.
            if (gap.length2() < btScalar(1e-14)) continue;
            btMatrix3x3 k(0, 0, 0, 0, 0, 0, 0, 0, 0);
            // Sums how far the pivots yield to a unit impulse, by shifting and by turning. A side
            // that may not move adds nothing and so acts as infinitely heavy.
            for (const auto& [body, r, moves] : {std::tuple{p.a, ra, p.moveA}, std::tuple{p.b, rb, p.moveB}}) {
                if (!moves) continue;
                const btMatrix3x3 s = Skew(r);
                const btScalar w = body->getInvMass();
                k = k + btMatrix3x3(w, 0, 0, 0, w, 0, 0, 0, w) - s * body->getInvInertiaTensorWorld() * s;
            }
            // A nearly singular matrix has no usable inverse, so the joint is left as it is for
            // this pass.
            if (btFabs(k.determinant()) < btScalar(1e-12)) continue;
            // With both pivots at the centres of mass, inverse masses 1 and 3 and a gap of 0.4, k
            // is 4 on the diagonal and the impulse is 0.1. A then moves by 0.1 and B by -0.3,
            // which closes the gap. With offset pivots the turn is only linearized, so further
            // passes reduce what remains.
            const btVector3 impulse = k.inverse() * gap;
            if (p.moveA) {
                ta.setOrigin(ta.getOrigin() + impulse * p.a->getInvMass());
                Turn(ta, p.a->getInvInertiaTensorWorld() * ra.cross(impulse));
            }
            if (p.moveB) {
                tb.setOrigin(tb.getOrigin() - impulse * p.b->getInvMass());
                Turn(tb, -(p.b->getInvInertiaTensorWorld() * rb.cross(impulse)));
            }
        }

    // As if the step had integrated them there: interpolation pose and world inertia follow.
    moved_.clear();
    for (const Pivot& p : plan_) {
        if (p.moveA) moved_.push_back(p.a);
        if (p.moveB) moved_.push_back(p.b);
    }
    // A body moved by several joints appears several times; sorting brings the duplicates together
    // for unique to drop.
    std::sort(moved_.begin(), moved_.end());
    moved_.erase(std::unique(moved_.begin(), moved_.end()), moved_.end());
    for (btRigidBody* body : moved_) body->setCenterOfMassTransform(btTransform(body->getWorldTransform()));
}

}  // namespace Engine
