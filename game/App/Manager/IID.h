// Something that hands out ids.
#pragma once

namespace Tessera::App::Manager {

class IID {
public:
    virtual ~IID() = default;
    virtual int GetID() = 0;
};

}  // namespace Tessera::App::Manager
