// Builds and steps the bare-Bullet rope scene; see RopeStudy.md for why the solver knobs are set as they are.
#include "BareScene.h"
#include "RopeScene.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/Physics/IslandDynamicsWorld.h"
#include "engine/Physics/PhysicMaterial.h"

namespace Bench {

namespace {

// Assembles a Bullet world by hand with a static ground box and a row of hinged ropes, then
// advances it in fixed steps. The constructor sets the solver, then makes shapes, ground and
// ropes, and that order fixes the indexing used later: body 0 is the ground, and each rope owns
// kLinksPerRope + 1 consecutive hinges. Step also tallies load contacts. Cut takes one hinge per
// rope out of the world and marks it in cut_, which the stretch measure and the destructor
// consult.
constexpr float kTimestep = 0.02f;
using namespace RopeScene;

// Bullet's user index starts at -1, so 1 tells loads apart from links and ground.
constexpr int kLoadTag = 1;

// Hands back a raw pointer that the caller must own. A mass of 0 makes the body static.
btRigidBody* MakeBody(float mass, const btVector3& inertia, btCollisionShape* shape, const btVector3& position,
                      const btQuaternion& rotation = btQuaternion::getIdentity()) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = btTransform(rotation, position);
    return new btRigidBody(info);
}

btVector3 WorldPivot(const btRigidBody& body, const btTransform& frame) {
    return body.getCenterOfMassTransform() * frame.getOrigin();
}

// Both bodies' view of a hinge pivot drift apart; the midpoint is the hinge's position.
btVector3 HingePosition(const btHingeConstraint& hinge) {
    return (WorldPivot(hinge.getRigidBodyA(), hinge.getAFrame()) +
            WorldPivot(hinge.getRigidBodyB(), hinge.getBFrame())) * 0.5f;
}

// The runtime's drag divides a velocity by (1 + drag * h) each step; Bullet scales it by (1 - d)^h.
float AngularDamping() {
    // With drag 0.05 and h 0.02 a step keeps 1 / 1.001 of the spin; to the 50th power that is
    // about 0.951, so the damping is about 0.049. The whole step is used even with substeps,
    // because their smaller powers multiply back to the same factor.
    const float h = kTimestep;
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + kAngularDrag * h), 1.0f / h), 0.0f, 1.0f);
}

// Bullet multiplies the two bodies' frictions, the runtime averages the two surfaces': every body here has
// the same surface, so the square root gives each pair the runtime's friction (exactly, in float).
float SurfaceFriction() { return std::sqrt(Engine::PhysicMaterial::Default().DynamicFriction()); }
}  // namespace

BareScene::BareScene(const SolverSettings& settings, const RopeScene::Layout& layout)
    : settings_(settings),
      layout_(layout),
      collisionConfig_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(collisionConfig_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<Engine::IslandDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       collisionConfig_.get())) {
    // Set before any body is added, since addRigidBody passes the world's gravity on to each
    // dynamic body.
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    world_->getSimulationIslandManager()->setSplitIslands(settings_.splitIslands);
    // The final false registers a post-tick callback, so the projection works on positions Bullet
    // has already integrated. The world keeps this as user info, so the scene must stay at one
    // address; copying is deleted.
    if (settings_.jointProjectionIterations > 0)
        world_->setInternalTickCallback(
            [](btDynamicsWorld* world, btScalar) {
                auto* self = static_cast<BareScene*>(world->getWorldUserInfo());
                self->projection_.Run(*world, self->settings_.jointProjectionIterations);
            },
            this, false);

    btContactSolverInfo& info = world_->getSolverInfo();
    info.m_numIterations = std::max(1, settings_.iterations);
    if (settings_.solverMode >= 0) {
        info.m_solverMode = settings_.solverMode;
    }
    // Applied after solverMode, so this flag decides warm starting even when a custom mode carries
    // the bit.
    if (settings_.warmStarting) {
        info.m_solverMode |= SOLVER_USE_WARMSTARTING;
    } else {
        info.m_solverMode &= ~SOLVER_USE_WARMSTARTING;
    }
    info.m_warmstartingFactor = settings_.warmStartingFactor;
    info.m_splitImpulse = settings_.splitImpulse ? 1 : 0;
    info.m_splitImpulsePenetrationThreshold = settings_.splitImpulsePenetrationThreshold;
    info.m_erp = settings_.erp;
    info.m_erp2 = settings_.erp2;
    info.m_globalCfm = settings_.cfm;
    info.m_leastSquaresResidualThreshold = settings_.leastSquaresResidualThreshold;

    // Capsule total length equals the link length, so the pivots sit on the cap tips.
    shapes_.push_back(std::make_unique<btCapsuleShape>(kLinkRadius, kLinkLength - 2.0f * kLinkRadius));
    // Borrowed pointer: shapes_ may reallocate as it grows, but the shape itself stays where it
    // is.
    linkShape_ = shapes_.back().get();
    shapes_.push_back(std::make_unique<btBoxShape>(btVector3(kLoadHalfExtent, kLoadHalfExtent, kLoadHalfExtent)));
    loadShape_ = shapes_.back().get();

    BuildGround();
    const float firstX = FirstRopeX(layout_.ropes);
    // The row is centred on x = 0: 16 ropes run from -7.5 to 7.5.
    for (int rope = 0; rope < layout_.ropes; ++rope) {
        BuildRope(firstX + kRopeSpacing * static_cast<float>(rope));
    }
    // Sized only once all hinges exist, so that both vectors share indices; 16 ropes give 96
    // entries.
    cut_.assign(hinges_.size(), false);
}

BareScene::~BareScene() {
    // The world keeps raw pointers into everything below, so unhook them before they are freed.
    for (std::size_t i = 0; i < hinges_.size(); ++i) {
        // A cut hinge has already left the world and must not be removed twice.
        if (!cut_[i]) world_->removeConstraint(hinges_[i].get());
    }
    for (auto& body : bodies_) {
        world_->removeRigidBody(body.get());
    }
    // Hinges refer to bodies and bodies point at shapes, so they are freed in that order, with the
    // world going before the solver, broadphase and dispatcher it uses.
    hinges_.clear();
    bodies_.clear();
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    collisionConfig_.reset();
    shapes_.clear();
}

// Must run before the ropes, because BodyPositions skips body 0 as the ground. A half height of
// 0.5 centred at y = -0.5 puts the surface at y = 0.
void BareScene::BuildGround() {
    shapes_.push_back(std::make_unique<btBoxShape>(btVector3(GroundHalfWidth(layout_.ropes), 0.5f, 2.0f)));
    bodies_.emplace_back(MakeBody(0.0f, btVector3(0, 0, 0), shapes_.back().get(), btVector3(0.0f, -0.5f, 0.0f)));
    bodies_.back()->setFriction(SurfaceFriction());
    world_->addRigidBody(bodies_.back().get());
}

void BareScene::BuildRope(float x) {
    const btVector3 axis(0.0f, 0.0f, 1.0f);
    const btVector3 linkTop(0.0f, 0.5f * kLinkLength, 0.0f);
    const btVector3 linkBottom(0.0f, -0.5f * kLinkLength, 0.0f);
    const btVector3 loadTop(0.0f, kLoadHalfExtent, 0.0f);

    // A heavier-looking inertia lets the light links resist the load's tug while swinging; mass stays 0.1 kg.
    btVector3 linkInertia;
    linkShape_->calculateLocalInertia(kLinkMass * settings_.linkInertiaScale, linkInertia);
    btVector3 loadInertia;
    loadShape_->calculateLocalInertia(kLoadMass, loadInertia);

    auto addHinge = [this](btHingeConstraint* hinge) {
        if (settings_.jointErp >= 0.0f) {
            // The -1 selects the constraint's default axis.
            hinge->setParam(BT_CONSTRAINT_ERP, settings_.jointErp, -1);
        }
        hinges_.emplace_back(hinge);
        // True turns off collision between the two hinged bodies, whose ends touch at the pivot
        // and would otherwise push each other apart.
        world_->addConstraint(hinge, true);
    };

    // Released ropes start straight, turned about their anchor.
    const btQuaternion turn(axis, layout_.releaseDegrees * SIMD_RADS_PER_DEG);
    const btVector3 anchor(x, kAnchorY, 0.0f);
    btRigidBody* above = nullptr;
    for (int i = 0; i <= kLinksPerRope; ++i) {
        const bool isLoad = i == kLinksPerRope;
        // Distance from the anchor to the body's centre: 0.125 for link 0, 1.125 for link 4 and
        // 1.25 + 0.15 = 1.40 for the load.
        const float depth = isLoad ? kLinkLength * kLinksPerRope + kLoadHalfExtent
                                   : kLinkLength * (static_cast<float>(i) + 0.5f);
        // Offset and body take the same turn, so neighbouring pivots coincide at the start and no
        // hinge begins stretched.
        const btVector3 at = anchor + quatRotate(turn, btVector3(0.0f, -depth, 0.0f));
        btRigidBody* body = isLoad ? MakeBody(kLoadMass, loadInertia, loadShape_, at, turn)
                                   : MakeBody(kLinkMass, linkInertia, linkShape_, at, turn);
        // Keeps a hanging rope from falling asleep and dropping out of the measured work.
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setDamping(0.0f, AngularDamping());
        body->setFriction(SurfaceFriction());
        if (isLoad) body->setUserIndex(kLoadTag);
        bodies_.emplace_back(body);
        world_->addRigidBody(body);

        const btVector3& top = isLoad ? loadTop : linkTop;
        if (above == nullptr) {
            // The one-body form pins the pivot to the world point where it lies now, so the body
            // must already be placed.
            addHinge(new btHingeConstraint(*body, top, axis));
        } else {
            addHinge(new btHingeConstraint(*above, *body, linkBottom, top, axis, axis));
        }
        above = body;
    }
}

void BareScene::Step() {
    // Separate fixed-size calls instead of Bullet's accumulator, which can drift by a substep.
    const int substeps = std::max(1, settings_.substeps);
    const float h = kTimestep / static_cast<float>(substeps);
    for (int i = 0; i < substeps; ++i) {
        // Zero maximum substeps makes Bullet advance once by exactly h, without its accumulator.
        world_->stepSimulation(h, 0);
    }
    // Runs once per Step, so with several substeps only the contacts left by the last one are
    // counted.
    CountLoadContacts();
}

void BareScene::CountLoadContacts() {
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        // One test for both sides, so a manifold between two loads counts once.
        if (m->getBody0()->getUserIndex() == kLoadTag || m->getBody1()->getUserIndex() == kLoadTag)
            loadContacts_ += m->getNumContacts();
    }
}

void BareScene::Cut() {
    constexpr int hingesPerRope = kLinksPerRope + 1;
    for (int rope = 0; rope < layout_.ropes; ++rope) {
        // Rope 2 gives 2 * 6 + 3 = 15. That hinge joins links 2 and 3, so links 3 and 4 fall with
        // the load.
        const std::size_t i = static_cast<std::size_t>(rope * hingesPerRope + kCutHinge);
        if (cut_[i]) continue;
        // The hinge leaves the world but stays in hinges_, which keeps the other indices valid.
        world_->removeConstraint(hinges_[i].get());
        hinges_[i]->getRigidBodyA().activate(true);
        hinges_[i]->getRigidBodyB().activate(true);
        cut_[i] = true;
    }
}

void BareScene::BodyPositions(std::vector<float>& out) const {
    for (std::size_t i = 1; i < bodies_.size(); ++i) {  // body 0 is the ground
        const btVector3& p = bodies_[i]->getCenterOfMassPosition();
        out.insert(out.end(), {p.x(), p.y(), p.z()});
    }
}

int BareScene::ContactPoints() const {
    int n = 0;
    // A manifold can exist for a pair that is merely close; it then holds no points and adds
    // nothing.
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) n += dispatcher_->getManifoldByIndexInternal(i)->getNumContacts();
    return n;
}

float BareScene::MaxLinkStretch() const {
    constexpr int hingesPerRope = kLinksPerRope + 1;
    // Starting at zero means a rope with only shortened links reports 0, not a negative stretch.
    float worst = 0.0f;
    for (int rope = 0; rope < layout_.ropes; ++rope) {
        for (int link = 0; link < kLinksPerRope; ++link) {
            const int top = rope * hingesPerRope + link;
            // A link is measured between its own top and bottom hinges, so cutting hinge 3 leaves
            // out links 2 and 3.
            if (cut_[static_cast<std::size_t>(top)] || cut_[static_cast<std::size_t>(top + 1)]) continue;
            const float length = (HingePosition(*hinges_[top]) - HingePosition(*hinges_[top + 1])).length();
            // A link measuring 0.26 gives (0.26 - 0.25) / 0.25 = 0.04.
            worst = std::max(worst, (length - kLinkLength) / kLinkLength);
        }
    }
    return worst;
}

}  // namespace Bench
