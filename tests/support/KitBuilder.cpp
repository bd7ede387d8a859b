#include "support/KitBuilder.h"

#include <QDir>
#include <QFile>

std::string KitBuilder::json() const
{
    return R"({"id":")" + id + R"(","metadata":{"name":")" + (name.empty() ? id : name) +
           R"(","brand":"Test","author":"Test")" + (metadata.empty() ? "" : "," + metadata) +
           R"(},"license":{"type":"test","url":""},"sounds":{)" + sounds + "}" +
           (labels.empty() ? "" : R"(,"labels":{)" + labels + "}") + "}";
}

bool KitBuilder::writeTo(const QString& root) const
{
    const QString path = root + "/" + QString::fromStdString(folder.empty() ? id : folder);
    QDir().mkpath(path + "/sounds");
    QFile file(path + "/config.json");
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const std::string text = json();
    return file.write(text.data(), qint64(text.size())) == qint64(text.size());
}
