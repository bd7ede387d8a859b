#include "core/model/SoundpackConfig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

namespace {

// Walks the document and keeps the first reason for refusing it. Each reason names the key
// path, so a kit author can find the fault in the file.
class Decoder
{
public:
    bool failed() const { return !m_error.isEmpty(); }
    const QString& error() const { return m_error; }

    void fail(const QString& path, const char* reason)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("\"%1\" %2").arg(path, QLatin1String(reason));
    }

    // A required member of the given type, or an undefined value after recording the fault.
    QJsonValue required(const QJsonObject& object, const QString& path, const QString& key, QJsonValue::Type type)
    {
        const QString full = join(path, key);
        auto it = object.constFind(key);
        if (it == object.constEnd()) {
            fail(full, "is missing");
            return {QJsonValue::Undefined};
        }
        if (it->type() != type) {
            fail(full, typeReason(type));
            return {QJsonValue::Undefined};
        }
        return *it;
    }

    // An optional member: undefined when absent (JSON null counts as absent, as a standard
    // decoder treats it for optional values); a fault when present with the wrong type.
    QJsonValue optional(const QJsonObject& object, const QString& path, const QString& key, QJsonValue::Type type)
    {
        auto it = object.constFind(key);
        if (it == object.constEnd() || it->isNull())
            return {QJsonValue::Undefined};
        if (it->type() != type) {
            fail(join(path, key), typeReason(type));
            return {QJsonValue::Undefined};
        }
        return *it;
    }

    std::vector<std::string> strings(const QJsonValue& value, const QString& path)
    {
        std::vector<std::string> out;
        const QJsonArray array = value.toArray();
        out.reserve(std::size_t(array.size()));
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QJsonValue item = array.at(i);
            if (!item.isString()) {
                fail(QStringLiteral("%1[%2]").arg(path).arg(i), "is not a string");
                return {};
            }
            out.push_back(item.toString().toStdString());
        }
        return out;
    }

    static QString join(const QString& path, const QString& key)
    {
        return path.isEmpty() ? key : path + QLatin1Char('.') + key;
    }

private:
    static const char* typeReason(QJsonValue::Type type)
    {
        switch (type) {
        case QJsonValue::String:
            return "is not a string";
        case QJsonValue::Bool:
            return "is not a boolean";
        case QJsonValue::Array:
            return "is not an array";
        case QJsonValue::Object:
            return "is not an object";
        default:
            return "has the wrong type";
        }
    }

    QString m_error;
};

} // namespace

std::optional<SoundpackConfig> SoundpackConfig::decode(const QByteArray& json, QString* error)
{
    auto refuse = [error](const QString& reason) -> std::optional<SoundpackConfig> {
        if (error)
            *error = reason;
        return std::nullopt;
    };

    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return refuse(
            QStringLiteral("not valid JSON: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset));
    if (!doc.isObject())
        return refuse(QStringLiteral("not a JSON object"));
    const QJsonObject root = doc.object();

    Decoder d;
    SoundpackConfig config;
    const QString none;
    using T = QJsonValue::Type;

    config.id = d.required(root, none, QStringLiteral("id"), T::String).toString().toStdString();

    const QString mdPath = QStringLiteral("metadata");
    const QJsonObject md = d.required(root, none, mdPath, T::Object).toObject();
    if (!d.failed()) {
        Metadata& m = config.metadata;
        m.name = d.required(md, mdPath, QStringLiteral("name"), T::String).toString();
        m.brand = d.required(md, mdPath, QStringLiteral("brand"), T::String).toString();
        m.author = d.required(md, mdPath, QStringLiteral("author"), T::String).toString();
        if (QJsonValue v = d.optional(md, mdPath, QStringLiteral("supportsKeyUp"), T::Bool); v.isBool())
            m.supportsKeyUp = v.toBool();
        if (QJsonValue v = d.optional(md, mdPath, QStringLiteral("category"), T::String); v.isString())
            m.category = v.toString().toStdString();
        if (QJsonValue v = d.optional(md, mdPath, QStringLiteral("family"), T::String); v.isString())
            m.family = v.toString().toStdString();
        if (QJsonValue v = d.optional(md, mdPath, QStringLiteral("blurb"), T::String); v.isString())
            m.blurb = v.toString();
        if (QJsonValue v = d.optional(md, mdPath, QStringLiteral("keys"), T::Array); v.isArray())
            m.keys = d.strings(v, Decoder::join(mdPath, QStringLiteral("keys")));
    }

    const QString licPath = QStringLiteral("license");
    const QJsonObject lic = d.required(root, none, licPath, T::Object).toObject();
    if (!d.failed()) {
        config.license.type = d.required(lic, licPath, QStringLiteral("type"), T::String).toString();
        config.license.url = d.required(lic, licPath, QStringLiteral("url"), T::String).toString();
    }

    const QJsonObject sounds = d.required(root, none, QStringLiteral("sounds"), T::Object).toObject();
    for (auto it = sounds.constBegin(); it != sounds.constEnd() && !d.failed(); ++it) {
        const QString path = QStringLiteral("sounds.") + it.key();
        if (!it->isObject()) {
            d.fail(path, "is not an object");
            break;
        }
        const QJsonObject entry = it->toObject();
        KeySound sound;
        const QString downPath = Decoder::join(path, QStringLiteral("down"));
        const QString upPath = Decoder::join(path, QStringLiteral("up"));
        sound.down = d.strings(d.required(entry, path, QStringLiteral("down"), T::Array), downPath);
        sound.up = d.strings(d.required(entry, path, QStringLiteral("up"), T::Array), upPath);
        config.sounds.insert_or_assign(it.key().toStdString(), std::move(sound));
    }

    if (QJsonValue v = d.optional(root, none, QStringLiteral("labels"), T::Object); v.isObject()) {
        const QJsonObject labels = v.toObject();
        for (auto it = labels.constBegin(); it != labels.constEnd() && !d.failed(); ++it) {
            if (!it->isString()) {
                d.fail(QStringLiteral("labels.") + it.key(), "is not a string");
                break;
            }
            config.labels.insert_or_assign(it.key().toStdString(), it->toString());
        }
    }

    if (d.failed())
        return refuse(d.error());
    return config;
}
