// Base of catalogue rows; the selection flag is an editing aid without meaning at run time.
#pragma once

namespace Tessera::Data {

struct SortingObject {
    bool IsSelectedForMove() const { return isSelectedForMove_; }
    void SetIsSelectedForMove(bool v) { isSelectedForMove_ = v; }

private:
    bool isSelectedForMove_ = false;
};

}  // namespace Tessera::Data
