// Position, rotation and scale relative to the parent; world values are composed up the parent chain.
#pragma once

#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Math/Math.h"

namespace Engine {

class Transform final : public Component {
public:
    bool IsBehaviour() const override { return false; }

    const Vector3& LocalPosition() const { return localPosition_; }
    const Quaternion& LocalRotation() const { return localRotation_; }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Touch();
    }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = glm::normalize(q);
        Touch();
    }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Touch();
    }
    Vector3 LocalEulerAngles() const { return Math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) {
        localRotation_ = Math::Euler(e);
        Touch();
    }

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 EulerAngles() const { return Math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Math::Euler(e)); }

    Vector3 Forward() const { return Rotation() * Math::Forward; }
    Vector3 Up() const { return Rotation() * Math::Up; }
    Vector3 Right() const { return Rotation() * Math::Right; }

    Matrix4 LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;

    // Rotates by Euler degrees about local axes (or world axes when `world`).
    void Rotate(const Vector3& eulerDegrees, bool world = false);
    void Translate(const Vector3& delta, bool world = false);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Math::Up);

    Transform* Parent() const;

    // Every write to a local pose, and every change of parent, takes a new value of one program-wide counter.
    // World values are composed up the chain, so a world pose read when the counter stood at S is still the
    // same while no transform up the chain holds a stamp above S.
    static std::uint64_t LastStamp() { return clock_; }
    std::uint64_t ChainStamp() const;
    // The world pose changed without a write to this chain's local poses (a new parent).
    void Touch() { stamp_ = ++clock_; }

private:
    static inline std::uint64_t clock_ = 0;
    std::uint64_t stamp_ = ++clock_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
};

}  // namespace Engine
