// What the game asks of an install-attribution service: a client for a key, then named milestone events.
#pragma once

#include <string>

namespace Engine {

class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual void Connect(const std::string& apiKey) = 0;
    virtual void SendEvent(const std::string& name) = 0;
};

}  // namespace Engine
