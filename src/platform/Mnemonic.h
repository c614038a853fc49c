#pragma once

#include <QString>

namespace sijill::platform {

// `text` without its key mnemonic: Arabic captions are drawn whole.
QString withoutMnemonic(QString text);

} // namespace sijill::platform
