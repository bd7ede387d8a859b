#include "ui/settings/SettingsRootModel.h"

#include "support/StudioHarness.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace {
const QString kKey = QStringLiteral("lastSettingsPage");

std::vector<QString> texts(const std::vector<QJsonValue>& values)
{
    std::vector<QString> out;
    for (const QJsonValue& v : values)
        out.push_back(v.toString());
    return out;
}
} // namespace

// Steps: "restore", "pick:<raw>" (a sidebar row), "store:<text>" (someone writes the setting).
TEST(SettingsRootModelTest, PageRestoreWriteBackAndFollowRules)
{
    struct Case
    {
        const char* name;
        std::optional<QJsonValue> stored;
        std::vector<const char*> steps;
        const char* page;
        std::vector<QString> writes; // every value written to lastSettingsPage, in order
        std::optional<QJsonValue> storedAfter;
    };
    const Case cases[] = {
        {"fresh install", std::nullopt, {"restore"}, "sounds", {}, std::nullopt},
        {"the default", QJsonValue("sound"), {"restore"}, "sounds", {}, QJsonValue("sound")},
        {"empty", QJsonValue(""), {"restore"}, "sounds", {}, QJsonValue("")},
        {"wrong case", QJsonValue("Mix"), {"restore"}, "sounds", {}, QJsonValue("Mix")},
        {"wrong type", QJsonValue(42), {"restore"}, "sounds", {}, QJsonValue(42)},
        {"a page", QJsonValue("mix"), {"restore"}, "mix", {}, QJsonValue("mix")},
        {"follows a raw value",
         QJsonValue("mix"),
         {"restore", "store:create"},
         "create",
         {"create"},
         QJsonValue("create")},
        {"ignores other texts",
         QJsonValue("mix"),
         {"restore", "store:sound", "store:Create", "store:"},
         "mix",
         {"sound", "Create", ""},
         QJsonValue("")},
        {"picking the shown page writes nothing",
         QJsonValue("sound"),
         {"restore", "pick:sounds"},
         "sounds",
         {},
         QJsonValue("sound")},
        {"picking another page writes it",
         QJsonValue("sound"),
         {"restore", "pick:behaviour", "pick:about", "pick:nonsense"},
         "about",
         {"behaviour", "about"},
         QJsonValue("about")},
        {"a page picked after a bad stored text",
         QJsonValue(42),
         {"restore", "pick:look"},
         "look",
         {"look"},
         QJsonValue("look")},
        {"follows before the first showing",
         QJsonValue("sound"),
         {"store:mix", "restore"},
         "mix",
         {"mix"},
         QJsonValue("mix")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StudioHarness h([&](MemoryUserDefaults& d) {
            if (c.stored)
                d.seed(kKey, *c.stored);
        });
        SettingsRootModel model(*h.services);
        for (const char* step : c.steps) {
            const QString s = QString::fromLatin1(step);
            if (s == QLatin1String("restore"))
                model.restorePage();
            else if (s.startsWith(QLatin1String("pick:")))
                model.pick(s.mid(5));
            else
                h.settings->preferences().setLastSettingsPage(s.mid(6));
        }
        EXPECT_EQ(model.pageRawValue(), QString::fromLatin1(c.page));
        EXPECT_EQ(texts(h.writesOf(kKey)), c.writes);
        EXPECT_EQ(h.defaults.value(kKey), c.storedAfter);
    }
}

TEST(SettingsRootModelTest, HeaderAndSidebarComeFromThePageList)
{
    StudioHarness h;
    SettingsRootModel model(*h.services);
    QAbstractItemModelTester pagesTester(model.pages(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester sectionsTester(model.sections(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    QAbstractItemModel& pages = *model.pages();
    ASSERT_EQ(pages.rowCount(), 6);
    const auto role = [&](const char* name) { return pages.roleNames().key(name); };
    QStringList rows;
    for (int i = 0; i < pages.rowCount(); ++i) {
        const QModelIndex index = pages.index(i, 0);
        if (index.data(role("groupStart")).toBool())
            rows << index.data(role("group")).toString().toUpper();
        rows << index.data(role("title")).toString();
    }
    EXPECT_EQ(rows.join(','), "SOUND,Sound,Mix,Create,APP,Behaviour,Look,About");

    int pageChanges = 0;
    QObject::connect(&model, &SettingsRootModel::pageChanged, [&] { ++pageChanges; });
    model.pick("about");
    EXPECT_EQ(model.pageTitle(), "About");
    EXPECT_TRUE(model.pageSubtitle().isEmpty());
    EXPECT_EQ(model.pageSymbol(), "info.circle");
    EXPECT_EQ(model.pageTint(), 4);
    model.pick("look");
    EXPECT_EQ(model.pageSubtitle(), "Theme, and the on-screen keys.");
    EXPECT_EQ(pageChanges, 2);
}

TEST(SettingsRootModelTest, APageShowsOnlyTheSectionsWhoseModelsAreBuilt)
{
    using Section = SettingsRootModel::Section;
    struct Shown
    {
        const char* file;
        Section section;
    };
    const std::pair<SettingsPage, std::vector<Shown>> pages[] = {
        {SettingsPage::sounds, {{"SoundPage.qml", Section::soundPage}, {"TuneView.qml", Section::tuneView}}},
        {SettingsPage::mix, {{"MixView.qml", Section::mixView}}},
        {SettingsPage::create, {{"CreateView.qml", Section::createView}}},
        {SettingsPage::behaviour,
         {{"BehaviourPage.qml", Section::behaviourPage},
          {"SleepPage.qml", Section::sleepPage},
          {"NotificationsPage.qml", Section::notificationsPage}}},
        {SettingsPage::look, {{"LookPage.qml", Section::lookPage}, {"VisualizerPage.qml", Section::visualizerPage}}},
        {SettingsPage::about, {{"StatsPage.qml", Section::statsPage}, {"AboutPage.qml", Section::aboutPage}}},
    };
    ASSERT_EQ(std::size(pages), SettingsPages::kRows.size());
    StudioHarness h;
    SettingsRootModel model(*h.services);
    QAbstractItemModel& list = *model.sections();
    const auto role = [&](const char* name) { return list.roleNames().key(name); };
    for (const auto& [page, expected] : pages) {
        SCOPED_TRACE(SettingsPages::rawValue(page).data());
        model.setPage(page);
        for (const auto& section : model.sectionList().sections()) {
            EXPECT_NE(section.model, nullptr);
            EXPECT_TRUE(section.source.toString().startsWith("qrc:/Sonvyl/"))
                << section.source.toString().toStdString();
        }
        // What the view reads: every section of the page in order, each with its own model.
        ASSERT_EQ(list.rowCount(), int(expected.size()));
        for (int row = 0; row < list.rowCount(); ++row) {
            const Shown& shown = expected[size_t(row)];
            const QModelIndex index = list.index(row, 0);
            EXPECT_EQ(index.data(role("source")).toUrl().fileName(), QLatin1String(shown.file));
            QObject* sectionModel = index.data(role("sectionModel")).value<QObject*>();
            EXPECT_NE(sectionModel, nullptr) << shown.file;
            EXPECT_EQ(sectionModel, model.model(shown.section)) << shown.file;
            // Each section is made with its model alone: no page shares a view with another.
            const QVariantMap properties = index.data(role("properties")).toMap();
            EXPECT_EQ(properties.value("model").value<QObject*>(), sectionModel);
            EXPECT_EQ(properties.size(), 1) << shown.file;
        }
    }
}
