#include "ico.h"

namespace encode {

QByteArray ico(const draw::IconImages&) { return {}; }

}  // namespace encode
