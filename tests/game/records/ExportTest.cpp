// The export from the chart, played through the harness: the picture equals the screen, the CSV
// read back by a strict reader equals the records, a second export never replaces the first,
// and a folder that cannot be written is told plainly while the other file is still written.
#include "tests/support/SessionSteps.h"

#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "game/board/Screens.h"
#include "game/records/ChartViewScreen.h"
#include "platform/Keys.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using Vel::BoardState;

// RFC 4180 as an ordinary reader takes it: fields split at commas, quoted fields may hold
// commas, doubled quotes and line breaks, records end in CRLF. Fails the test on anything else.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text)
{
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    size_t i = 0;
    while (i < text.size()) {
        std::string& field = rows.back().back();
        if (text[i] == '"' && field.empty()) {
            ++i;
            while (true) {
                if (i >= text.size()) {
                    ADD_FAILURE() << "unterminated quote";
                    return rows;
                }
                if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    i += 2;
                } else if (text[i] == '"') {
                    ++i;
                    break;
                } else {
                    field += text[i++];
                }
            }
            EXPECT_TRUE(i >= text.size() || text[i] == ',' || text[i] == '\r') << "text after a closing quote";
            continue;
        }
        if (text[i] == ',') {
            rows.back().emplace_back();
            ++i;
        } else if (text.compare(i, 2, "\r\n") == 0) {
            i += 2;
            if (i < text.size())
                rows.emplace_back(1);
        } else {
            EXPECT_NE(text[i], '"') << "a quote inside an unquoted field";
            EXPECT_NE(text[i], '\n') << "a bare line feed";
            field += text[i++];
        }
    }
    return rows;
}

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ExportTest : public QvTest::SessionScenario {
protected:
    void SetUp() override
    {
        SessionScenario::SetUp();
        m_pictures = m_home / "Pictures";
        m_documents = m_home / "Documents";
        ::setenv("XDG_PICTURES_DIR", m_pictures.c_str(), 1);
        ::setenv("XDG_DOCUMENTS_DIR", m_documents.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("XDG_PICTURES_DIR");
        ::unsetenv("XDG_DOCUMENTS_DIR");
        SessionScenario::TearDown();
    }
    // Zoe with an e-diaeresis (Latin-1 in memory) with a few results of March 2026, the chart of her daily exams shown.
    void StartOnTheChart()
    {
        StartGame();
        Enrol("Zoe");
        Press(Plat::kKeyReturn);
        Vel::PlayerProfile& p = Vel::CurrentPlayer(D());
        Vel::SetName(p, "Zo\xEB");
        p.created = Vel::MakeLocalTime(2026, 0, 1);
        const Vel::ResultRecord records[] = {
            {Vel::kDailyExamId, 2, 2, 126, 0, 0, 55},
            {static_cast<int>(Vel::TestId::Math1), 3, 2, 126, 31, 2, 88},
            {Vel::kDailyExamId, 3, 2, 126, 0, 0, 61},
            {static_cast<int>(Vel::TestId::Language2), 4, 2, 126, 20, 7, 47},
            {Vel::kDailyExamId, 12, 2, 126, 0, 0, 72},
        };
        for (const Vel::ResultRecord& r : records)
            p.history[size_t(p.historyCount++)] = r;
        auto ctx = Ctx();
        Vel::ShowChart(ctx, Vel::kDailyExamId, Vel::ChartMode::Browsing);
        Tick();
        ASSERT_EQ(State(), BoardState::ChartView);
    }
    std::string Notice() const { return Data().menus.dialog.text; }
    fs::path m_pictures;
    fs::path m_documents;
};

TEST_F(ExportTest, TheChartAndTheHistoryWrittenAndReadBack)
{
    StartOnTheChart();
    // The screen as the player sees it with the pointer on no button.
    ClickAt(400, 300);
    Tick();
    Vel::MemoryImage* screen = m_app->GetScreenImage();
    const std::vector<uint32_t> shown(screen->GetBits(), screen->GetBits() + 800 * 600);
    const std::vector<char> playerFile = [this] {
        std::ifstream in(UserData() / "pref.dat", std::ios::binary);
        return std::vector<char>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }();

    ClickKey("CHART_B_EXPORT");
    ASSERT_EQ(State(), BoardState::Dialog);
    const fs::path png = m_pictures / "Zo\xC3\xAB-2026-03-14.png";
    const fs::path csv = m_documents / "Zo\xC3\xAB-2026-03-14.csv";
    ASSERT_TRUE(fs::exists(png));
    ASSERT_TRUE(fs::exists(csv));
    EXPECT_NE(Notice().find((m_pictures / "Zo\xEB-2026-03-14.png").string()), std::string::npos) << Notice();
    EXPECT_NE(Notice().find((m_documents / "Zo\xEB-2026-03-14.csv").string()), std::string::npos) << Notice();
    Shot("export-notice");

    const std::string bytes = Read(png);
    const auto image = Vel::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 800);
    ASSERT_EQ(image->height, 600);
    int differing = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        differing += (image->bits[i] & 0xFFFFFF) != (shown[i] & 0xFFFFFF);
    EXPECT_EQ(differing, 0) << "the picture is the screen";

    const auto rows = ReadCsv(Read(csv));
    const std::vector<std::vector<std::string>> expected = {
        {"date", "test", "category", "right", "wrong", "grade"},
        {"2026-03-02", "DAILY EXAM", "", "0", "0", "55"},
        {"2026-03-03", "QUICK SUMS", "MATH", "31", "2", "88"},
        {"2026-03-03", "DAILY EXAM", "", "0", "0", "61"},
        {"2026-03-04", "SPELL CHECK", "LANGUAGE", "20", "7", "47"},
        {"2026-03-12", "DAILY EXAM", "", "0", "0", "72"},
    };
    EXPECT_EQ(rows, expected);

    // Again: new names beside the first files, which stay as they were.
    ClickKey("DLG_B_OK");
    ASSERT_EQ(State(), BoardState::ChartView);
    ClickKey("CHART_B_EXPORT");
    EXPECT_TRUE(fs::exists(m_pictures / "Zo\xC3\xAB-2026-03-14-2.png"));
    EXPECT_TRUE(fs::exists(m_documents / "Zo\xC3\xAB-2026-03-14-2.csv"));
    EXPECT_EQ(Read(png), bytes);
    ClickKey("DLG_B_OK");
    const std::vector<char> after = [this] {
        std::ifstream in(UserData() / "pref.dat", std::ios::binary);
        return std::vector<char>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }();
    EXPECT_TRUE(after == playerFile) << "the export writes nothing into the player file";
}

// From the report card the picture is the daily exam's chart of this month, as browsing it
// shows it.
TEST_F(ExportTest, FromTheReportCardTheExamChartOfThisMonth)
{
    StartOnTheChart();
    ClickAt(400, 300);
    Tick();
    Vel::MemoryImage* screen = m_app->GetScreenImage();
    const std::vector<uint32_t> chart(screen->GetBits(), screen->GetBits() + 800 * 600);
    auto ctx = Ctx();
    Vel::BuildMainMenu(ctx);
    Tick();
    ClickKey("MM_B_REPORTCARD");
    ASSERT_EQ(State(), BoardState::ReportCard);
    ClickKey("RC_B_EXPORT");
    ASSERT_EQ(State(), BoardState::Dialog);
    const std::string bytes = Read(m_pictures / "Zo\xC3\xAB-2026-03-14.png");
    const auto image = Vel::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(image);
    int differing = 0;
    for (size_t i = 0; i < chart.size(); ++i)
        differing += (image->bits[i] & 0xFFFFFF) != (chart[i] & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(fs::exists(m_documents / "Zo\xC3\xAB-2026-03-14.csv"));
    ClickKey("DLG_B_OK");
    EXPECT_EQ(State(), BoardState::ReportCard);
}

// The pictures folder lies below a plain file: the notice says the chart could not be saved,
// where and why, and that nothing is lost; the history is still written.
TEST_F(ExportTest, AFolderThatCannotBeWrittenIsToldPlainly)
{
    std::ofstream(m_home / "plain") << "x";
    m_pictures = m_home / "plain" / "Pictures";
    ::setenv("XDG_PICTURES_DIR", m_pictures.c_str(), 1);
    StartOnTheChart();
    ClickKey("CHART_B_EXPORT");
    ASSERT_EQ(State(), BoardState::Dialog);
    EXPECT_NE(Notice().find("could NOT be saved"), std::string::npos) << Notice();
    EXPECT_NE(Notice().find(m_pictures.string()), std::string::npos) << Notice();
    EXPECT_NE(Notice().find(Vel::TextOf(Data().texts, "EXPORT_T_NOTHINGLOST")), std::string::npos) << Notice();
    EXPECT_TRUE(fs::exists(m_documents / "Zo\xC3\xAB-2026-03-14.csv"));
    Shot("export-failed");
    ClickKey("DLG_B_OK");
    EXPECT_EQ(State(), BoardState::ChartView);
}

} // namespace
