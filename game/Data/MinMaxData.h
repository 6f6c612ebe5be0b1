// A designer-set range; the concrete forms MinMaxDataInt and MinMaxDataFloat are what fields hold.
#pragma once

namespace Tessera::Data {

template <class T>
struct MinMaxData {
    T Min{};
    T Max{};
};

}  // namespace Tessera::Data
