#include "platform/Mnemonic.h"

#include <QRegularExpression>

namespace sijill::platform {

QString withoutMnemonic(QString text) {
    // A lone "&" marks the key; "&&" draws one "&", and "&name;" is an entity
    // of a rich text.
    static const QRegularExpression marker(QStringLiteral("(&&)|&(?!#?[A-Za-z0-9]+;)"));
    return text.replace(marker, QStringLiteral("\\1"));
}

} // namespace sijill::platform
