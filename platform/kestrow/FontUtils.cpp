/*
 * Asks Windows for its non-client metrics, with the structure cleared and its size set first.
 */
#include "kestrow/FontUtils.h"

namespace FontUtils {

int getSystemFont(NONCLIENTMETRICS& metrics) {
    metrics = NONCLIENTMETRICS{};
    metrics.cbSize = sizeof metrics;
    return SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) ? 0 : 1;
}

}  // namespace FontUtils
