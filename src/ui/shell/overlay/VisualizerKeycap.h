#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// One keycap drawn once into an image (shadow, key base, key top, label) and shown as that
// image: a keycap that springs in, slides and fades is one picture moving, not five shapes and
// a text drawn again at every frame. Every measure is a fraction of the cap size (its height).
class VisualizerKeycap : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(qreal capSize READ capSize WRITE setCapSize NOTIFY capSizeChanged)
    Q_PROPERTY(QColor baseColor MEMBER m_base WRITE setBaseColor NOTIFY looksChanged)
    Q_PROPERTY(QColor topColor MEMBER m_top WRITE setTopColor NOTIFY looksChanged)
    Q_PROPERTY(QColor labelColor MEMBER m_labelColor WRITE setLabelColor NOTIFY looksChanged)
    Q_PROPERTY(QString fontFamily MEMBER m_family WRITE setFontFamily NOTIFY fontFamilyChanged)

public:
    // The shadow: black at this opacity in three rings, each this much wider, shifted down.
    static constexpr float kShadowOpacity = 0.35f;
    static constexpr int kShadowRings = 3;
    static constexpr qreal kShadowStep = 2;
    static constexpr qreal kShadowDrop = 3;

    explicit VisualizerKeycap(QQuickItem* parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString& label);
    qreal capSize() const { return m_capSize; }
    void setCapSize(qreal capSize);
    void setBaseColor(const QColor& color);
    void setTopColor(const QColor& color);
    void setLabelColor(const QColor& color);
    void setFontFamily(const QString& family);

    // The keycap as it is drawn, shadow included, at a device pixel ratio; (0, 0) of the keycap
    // lies at `origin` in the image's logical pixels.
    QImage render(qreal devicePixelRatio) const;
    static QPointF origin();

signals:
    void labelChanged();
    void capSizeChanged();
    void looksChanged();
    void fontFamilyChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    QFont font() const;
    void setLook(QColor& field, const QColor& color);
    void relayout();
    void redraw();

    QString m_label;
    qreal m_capSize = 44;
    QColor m_base;
    QColor m_top;
    QColor m_labelColor;
    QString m_family;
    bool m_imageDirty = true;
};
