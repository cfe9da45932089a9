#include "launcher/RibbonGroupRows.h"

namespace launcher {

int AutoGroupRows(int smallCount) {
    if (smallCount == 1) return 1;
    if (smallCount > 0 && smallCount % 2 == 0 && smallCount % 3 != 0) return 2;
    return 0;
}

}  // namespace launcher
