#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QtQml/qqmlregistration.h>

class ThemeStore;
struct ThemePalette;

// The look page's theme section: the swatches of the 13 built-in themes and the custom one, the
// chosen one marked, and the custom theme's three colours while it is chosen. Follows the theme
// store as it changes.
class ThemeGridModel final : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window's model over the theme store")
    Q_PROPERTY(QString selectedID READ selectedID NOTIFY selectedIDChanged)
    Q_PROPERTY(bool showsCustomEditor READ showsCustomEditor NOTIFY selectedIDChanged)
    Q_PROPERTY(QColor customBackground READ customBackground NOTIFY customChanged)
    Q_PROPERTY(QColor customText READ customText NOTIFY customChanged)
    Q_PROPERTY(QColor customAccent READ customAccent NOTIFY customChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        BackgroundRole,
        // Up to the first three accents, as colours.
        AccentsRole,
        SelectedRole,
    };

    explicit ThemeGridModel(ThemeStore& themes, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString selectedID() const;
    bool showsCustomEditor() const;
    QColor customBackground() const;
    QColor customText() const;
    // The custom palette's first accent, or what an empty list shows.
    QColor customAccent() const;

    Q_INVOKABLE void select(const QString& id);
    // One change of the custom editor: one store write with the other two colours as shown.
    Q_INVOKABLE void setCustomBackground(const QColor& colour);
    Q_INVOKABLE void setCustomText(const QColor& colour);
    Q_INVOKABLE void setCustomAccent(const QColor& colour);

signals:
    void selectedIDChanged();
    void customChanged();

private:
    const ThemePalette& paletteAt(int row) const;
    void selectionChanged();

    ThemeStore& m_themes;
    QString m_shownSelection;
};
