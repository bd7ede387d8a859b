#include "core/model/SoundpackConfig.h"

std::optional<SoundpackConfig> SoundpackConfig::decode(const QByteArray& json, QString* error)
{
    (void)json;
    if (error)
        *error = QStringLiteral("not implemented");
    return std::nullopt;
}
