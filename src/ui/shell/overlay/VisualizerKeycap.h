#pragma once

#include "ui/shell/overlay/KeycapPicture.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// One keycap as a Qt Quick item (the settings page's preview): its picture, drawn once, shown
// as an image.
class VisualizerKeycap : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(qreal capSize READ capSize WRITE setCapSize NOTIFY capSizeChanged)
    Q_PROPERTY(QColor baseColor READ baseColor WRITE setBaseColor NOTIFY looksChanged)
    Q_PROPERTY(QColor topColor READ topColor WRITE setTopColor NOTIFY looksChanged)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY looksChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY fontFamilyChanged)

public:
    explicit VisualizerKeycap(QQuickItem* parent = nullptr);

    QString label() const { return m_look.label; }
    void setLabel(const QString& label);
    qreal capSize() const { return m_look.capSize; }
    void setCapSize(qreal capSize);
    QColor baseColor() const { return m_look.base; }
    void setBaseColor(const QColor& color);
    QColor topColor() const { return m_look.top; }
    void setTopColor(const QColor& color);
    QColor labelColor() const { return m_look.labelColor; }
    void setLabelColor(const QColor& color);
    QString fontFamily() const { return m_look.family; }
    void setFontFamily(const QString& family);

signals:
    void labelChanged();
    void capSizeChanged();
    void looksChanged();
    void fontFamilyChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    void setLook(QColor& field, const QColor& color);
    void relayout();
    void redraw();

    KeycapLook m_look;
    bool m_imageDirty = true;
};
