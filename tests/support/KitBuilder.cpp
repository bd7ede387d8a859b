#include "support/KitBuilder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

std::string KitBuilder::json() const
{
    return R"({"id":")" + id + R"(","metadata":{"name":")" + (name.empty() ? id : name) +
           R"(","brand":"Test","author":"Test")" + (metadata.empty() ? "" : "," + metadata) +
           R"(},"license":{"type":"test","url":""},"sounds":{)" + sounds + "}" +
           (labels.empty() ? "" : R"(,"labels":{)" + labels + "}") + "}";
}

QString KitBuilder::writeTo(const QString& root) const
{
    const QString path = root + "/" + QString::fromStdString(folder.empty() ? id : folder);
    QDir().mkpath(path + "/sounds");
    QFile file(path + "/config.json");
    if (!file.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << file.fileName().toStdString();
        return path;
    }
    const std::string text = json();
    file.write(text.data(), qint64(text.size()));
    return path;
}
