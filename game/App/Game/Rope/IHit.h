// A rope link the cutter can mark.
#pragma once

namespace Tessera::App::Game::Rope {

struct HitParam;

class IHit {
public:
    virtual ~IHit() = default;
    virtual void OnHit(const HitParam& param) = 0;
};

}  // namespace Tessera::App::Game::Rope
