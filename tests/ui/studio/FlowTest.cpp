#include "ui/studio/Flow.h"
#include "ui/studio/ChipFlow.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {
std::vector<QSizeF> repeat(int n, QSizeF size)
{
    return std::vector<QSizeF>(std::size_t(n), size);
}
} // namespace

TEST(Flow, MeasuresAndPlacesLikeTheWorkedExamples)
{
    struct Case
    {
        const char* name;
        std::optional<double> proposal;
        std::vector<QSizeF> children;
        QSizeF size;
        std::vector<QPointF> places; // in the bounds the measure returned, at the origin
    };
    const Flow flow;
    const Case cases[] = {
        {"no children", 400, {}, {268, 0}, {}},
        {"no children, no proposal", std::nullopt, {}, {268, 0}, {}},
        {"five of 60 x 20 wrap after four",
         400,
         repeat(5, {60, 20}),
         {268, 46},
         {{0, 0}, {66, 0}, {132, 0}, {198, 0}, {0, 26}}},
        {"too wide first child stays, next wraps", 400, {{300, 20}, {10, 10}}, {268, 36}, {{0, 0}, {0, 26}}},
        {"ending exactly at the limit stays", 400, {{100, 10}, {162, 12}}, {268, 12}, {{0, 0}, {106, 0}}},
        {"a narrower proposal is the limit", 200, repeat(4, {60, 20}), {200, 46}, {{0, 0}, {66, 0}, {132, 0}, {0, 26}}},
        {"rows are as tall as their tallest child",
         268,
         {{60, 10}, {60, 30}, {200, 5}},
         {268, 41},
         {{0, 0}, {66, 0}, {0, 36}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QSizeF size = flow.sizeThatFits(c.proposal, c.children);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(flow.placeSubviews(QRectF(QPointF(0, 0), size), c.children), c.places);
    }
}

TEST(Flow, WithoutAnyLimitTheWidthIncludesOneTrailingSpacing)
{
    const Flow unlimited{6, std::numeric_limits<double>::infinity()};
    EXPECT_EQ(unlimited.sizeThatFits(std::nullopt, repeat(3, {10, 8})), QSizeF(48, 8));
}

TEST(Flow, PlacingWrapsAtTheBoundsWhenTheyAreNarrowerThanMaxWidth)
{
    const Flow flow;
    const auto places = flow.placeSubviews(QRectF(10, 5, 150, 100), repeat(3, {60, 20}));
    EXPECT_EQ(places, (std::vector<QPointF>{{10, 5}, {76, 5}, {10, 31}}));
}

TEST(ChipFlow, PlacesItsVisibleChildrenAtTheComputedPositions)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Sonvyl.Studio
        ChipFlow {
            Repeater {
                model: 5
                Rectangle { implicitWidth: 60; implicitHeight: 20 }
            }
            Rectangle { implicitWidth: 40; implicitHeight: 10; visible: false }
        })",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto* flow = qobject_cast<ChipFlow*>(root.get());
    ASSERT_TRUE(flow);
    QQuickWindow window;
    window.resize(400, 200);
    flow->setParentItem(window.contentItem());
    window.grabWindow(); // polishes

    EXPECT_EQ(flow->implicitWidth(), 268);
    EXPECT_EQ(flow->implicitHeight(), 46);
    std::vector<QPointF> places;
    for (QQuickItem* child : flow->childItems()) {
        if (child->isVisible() && child->width() > 0)
            places.push_back(child->position());
    }
    EXPECT_EQ(places, (std::vector<QPointF>{{0, 0}, {66, 0}, {132, 0}, {198, 0}, {0, 26}}));

    flow->setWidth(200);
    window.grabWindow();
    EXPECT_EQ(flow->implicitHeight(), 46);
    EXPECT_EQ(flow->childItems().at(3)->position(), QPointF(0, 26));
}
