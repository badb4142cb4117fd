// The resource manager over small manifests: declarations and their errors, animation set-up,
// group loading step by step, freeing, lookups, alpha images and the kinds of fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "framework/fonts/ImageFont.h"
#include "framework/fonts/SysFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/ImageRegistry.h"
#include "framework/resources/ResourceHost.h"
#include "framework/resources/ResourceManager.h"
#include "framework/sound/SoundManager.h"
#include "tests/framework/fonts/FontTestFiles.h"

namespace {

using Vel::ResourceManager;

// Loads any name not containing "missing"; remembers what was loaded and released.
class FakeSoundManager : public Vel::SoundManager {
public:
    bool IsInitialized() override { return false; }
    int LoadSound(const std::string&) override { return -1; }
    // Refuses out-of-range ids and any file name containing "missing", which is how these tests
    // make a sound fail to load. A success stores the name in the id's slot, so GetFreeSoundId
    // treats that slot as taken.
    bool LoadSound(int id, const std::string& fileName) override
    {
        if (id < 0 || id >= Vel::kMaxSounds || fileName.find("missing") != std::string::npos)
            return false;
        m_loaded[size_t(id)] = fileName;
        return true;
    }
    // Every call is recorded, even an out-of-range id, so tests can compare the exact ids freed
    // and their order. Clearing the name frees the slot for GetFreeSoundId again.
    void ReleaseSound(int id) override
    {
        m_released.push_back(id);
        if (id >= 0 && id < Vel::kMaxSounds)
            m_loaded[size_t(id)].clear();
    }
    void SetVolume(double) override {}
    // Kept per id so a test can check that a sound's manifest volume reached the sound manager
    // once it loaded.
    bool SetBaseVolume(int id, double v) override
    {
        m_baseVolume[id] = v;
        return true;
    }
    // Kept per id, like the base volume, so the manifest pan can be checked after loading.
    bool SetBasePan(int id, int pan) override
    {
        m_basePan[id] = pan;
        return true;
    }
    Vel::SoundInstance* CreateInstance(int) override { return nullptr; }
    void ReleaseSounds() override {}
    void ReleaseChannels() override {}
    double GetMasterVolume() override { return 1; }
    void SetMasterVolume(double) override {}
    void Flush() override {}
    void SetCooperativeWindow(Plat::Window*, bool) override {}
    void StopAllSounds() override {}
    // Returns the lowest empty slot, scanning up from 0, or -1 when all kMaxSounds slots hold a
    // name. Because LoadSound fills the slot it is given, the number of non-empty slots is the
    // number of sounds loaded and not yet released.
    int GetFreeSoundId() override
    {
        for (int i = 0; i < Vel::kMaxSounds; ++i)
            if (m_loaded[size_t(i)].empty())
                return i;
        return -1;
    }
    int GetNumSounds() override { return 0; }

    // One file name per sound id. An empty string marks a free slot.
    std::array<std::string, Vel::kMaxSounds> m_loaded;
    // Ids in the order ReleaseSound received them.
    std::vector<int> m_released;
    std::map<int, double> m_baseVolume;
    std::map<int, int> m_basePan;
};

// Host handed to each manager under test. It has a real ImageRegistry so images can be counted and
// purged, the fake sound manager, and popups kept as text for tests to count.
class TestHost : public Vel::ResourceHost {
public:
    Vel::ImageRegistry* GetImageRegistry() override { return &m_registry; }
    void Popup(const std::string& text) override { m_popups.push_back(text); }
    Vel::SoundManager* GetSoundManager() override { return &m_sounds; }

    Vel::ImageRegistry m_registry;
    FakeSoundManager m_sounds;
    std::vector<std::string> m_popups;
};

std::string Manifest(const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<ResourceManifest>\n" + body + "\n</ResourceManifest>\n";
}

class ResourceManagerTest : public ::testing::Test {
protected:
    // Each file is written into the test's own scratch folder. pic and pic_alpha share a size so
    // one can be the other's alpha. cel_alpha matches one 2 x 2 cel of pic split into two columns.
    // font.txt gives 'a' width 4 in Main and width 9 in a Bold layer that needs the "bold" tag.
    // imagefont.txt sets no layer image of its own.
    void SetUp() override
    {
        // A 4 x 2 grey image, its alpha image (blue channel 0x80) and a 2 x 2 alpha grid cel.
        m_dir.WriteTga("pic.tga", 4, 2, std::vector<uint32_t>(8, 0xFF404040));
        m_dir.WriteTga("pic_alpha.tga", 4, 2, std::vector<uint32_t>(8, 0xFF000080));
        m_dir.WriteTga("cel_alpha.tga", 2, 2, {0xFF000010, 0xFF000020, 0xFF000030, 0xFF000040});
        m_dir.WriteTga("small.tga", 2, 1, {0xFFFFFFFF, 0xFFFFFFFF});
        m_dir.WriteTga("glyphs.tga", 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF));
        m_dir.WriteText("font.txt", "CreateLayer Main; LayerSetImage Main \"glyphs.tga\";\n"
                                    "LayerSetImageMap Main ('a') ((0 0 4 4)); LayerSetCharWidths Main ('a') (4);\n"
                                    "CreateLayer Bold; LayerSetCharWidths Bold ('a') (9); LayerRequireTags Bold (\"bold\");\n");
        m_dir.WriteText("broken.txt", "CreateLayer Main; LayerSetSpacing Main 1 2;");
        m_dir.WriteText("imagefont.txt", "CreateLayer Main; LayerSetImageMap Main ('a') ((0 0 2 1));\n"
                                         "LayerSetCharWidths Main ('a') (2);");
    }

    // With an empty idprefix, an image declared only by path gets an id equal to the path's file
    // name without extension. Relative paths resolve inside the scratch folder.
    std::string Defaults() const { return "<SetDefaults path=\"" + m_dir.Path("") + "\" idprefix=\"\"/>"; }

    VelTest::ScratchDir m_dir;
    TestHost m_host;
};

TEST_F(ResourceManagerTest, IdsAndPathsComeFromTheDefaults)
{
    struct Case {
        const char* body;
        const char* id;
        const char* path;
    };
    // Worked cases. A backslash in the default path becomes '/'. The id drops the folder and the
    // last extension: "ui/Check Box.png" becomes "Check Box", while the path keeps both. A folder
    // without a trailing slash gets one ("images" + "a" gives "images/a"). An empty default path
    // or "/" adds no folder. A "!program" path is kept as is.
    const Case cases[] = {
        {"<SetDefaults path=\"images\\\" idprefix=\"IMAGE_\"/><Image path=\"ui/Check Box.png\"/>", "IMAGE_Check Box",
         "images/ui/Check Box.png"},
        {"<SetDefaults path=\"images/\" idprefix=\"IMAGE_/\"/><Image id=\"X\" path=\"a.b.png\"/>", "IMAGE_X",
         "images/a.b.png"},
        {"<SetDefaults path=\"images\"/><Image path=\"a\"/>", "a", "images/a"},
        // An empty default path means no folder at all, not the root.
        {"<SetDefaults path=\"images\"/><SetDefaults path=\"\"/><Image path=\"a.png\"/>", "a", "a.png"},
        {"<SetDefaults path=\"/\"/><Image path=\"a.png\"/>", "a", "a.png"},
        {"<SetDefaults path=\"images\"/><Image id=\"P\" path=\"!program\"/>", "P", "!program"},
    };
    // A fresh manager per case, so ids declared in one case cannot clash with the next.
    for (const Case& c : cases) {
        ResourceManager manager(&m_host);
        ASSERT_TRUE(manager.ParseManifestText(Manifest("<Resources id=\"G\">" + std::string(c.body) + "</Resources>"),
                                              "m.xml"))
            << manager.GetErrorText();
        const auto* res = manager.GetImageRes(c.id);
        ASSERT_NE(res, nullptr) << c.body;
        EXPECT_EQ(res->m_path, c.path) << c.body;
        EXPECT_EQ(res->m_resGroup, "G");
    }
}

TEST_F(ResourceManagerTest, ManifestErrorsKeepTheFirstWithLineAndFile)
{
    struct Case {
        const char* body;
        const char* error;
    };
    const Case cases[] = {
        {"<Resources>", "No id specified. on Line 3 in File 'm.xml'"},
        {"<Resources id=\"G\">\n<Image path=\"a.png\"/>\n<Image path=\"b/a.png\"/>\n</Resources>",
         "Resource already defined. on Line 5 in File 'm.xml'"},
        {"<Resources id=\"G\"><Image path=\"a.png\"/></Resources><Resources id=\"H\"><Image path=\"a.png\"/></Resources>",
         "Resource already defined. on Line 3 in File 'm.xml'"},
        {"<Resources id=\"G\"><Image id=\"a\"/></Resources>", "No path specified. on Line 3 in File 'm.xml'"},
        {"<Resources id=\"G\"><Picture path=\"a\"/></Resources>", "Invalid Section 'Picture' on Line 3 in File 'm.xml'"},
        {"<Group id=\"G\"/>", "Invalid Section 'Group' on Line 3 in File 'm.xml'"},
        {"stray", "Element Not Expected 'stray' on Line 3 in File 'm.xml'"},
        {"<Resources id=\"G\"><Image path=\"a\"><Image path=\"b\"/></Image></Resources>",
         "Unexpected element found. on Line 3 in File 'm.xml'"},
        {"<Resources id=\"G\"><Image path=\"a\" rows=\"0\"/></Resources>", "Invalid number of rows. on Line 3 in File 'm.xml'"},
        {"<Resources id=\"G\"><Image path=\"a\" cols=\"-2\"/></Resources>", "Invalid number of cols. on Line 3 in File 'm.xml'"},
        // More cels than an image can have pixels would only exhaust memory in the frame map.
        {"<Resources id=\"G\"><Image path=\"a\" cols=\"900000000\" anim=\"pingpong\"/></Resources>",
         "Invalid number of cols. on Line 3 in File 'm.xml'"},
        {"<Resources id=\"G\"><Image path=\"a\" anim=\"bounce\"/></Resources>", "Invalid animation type. on Line 3 in File 'm.xml'"},
        {"<Resources id=\"G\"><Font path=\"!sys:Arial\"/></Resources>", "SysFont needs point size on Line 3 in File 'm.xml'"},
        {"<Resources id=\"G\"><Image path=\"a\"></Resources>", "End 'Resources' Doesn't Match Start 'Image' on Line 3 in File 'm.xml'"},
    };
    // Each case needs a fresh manager. Only the first error is kept, so a reused manager would
    // report an earlier case's text.
    for (const Case& c : cases) {
        ResourceManager manager(&m_host);
        EXPECT_FALSE(manager.ParseManifestText(Manifest(c.body), "m.xml")) << c.body;
        EXPECT_TRUE(manager.HadError());
        EXPECT_EQ(manager.GetErrorText(), c.error) << c.body;
    }

    ResourceManager manager(&m_host);
    EXPECT_FALSE(manager.ParseManifestText("<Other/>", "m.xml"));
    EXPECT_EQ(manager.GetErrorText(), "Expecting ResourceManifest tag on Line 1 in File 'm.xml'");
    ResourceManager missing(&m_host);
    EXPECT_FALSE(missing.ParseManifest("/nonexistent/resources.xml"));
    // Only the prefix is compared (rfind from position 0), so any text after the path does not
    // matter.
    EXPECT_EQ(missing.GetErrorText().rfind("Resource file not found: /nonexistent/resources.xml", 0), 0u);
}

TEST_F(ResourceManagerTest, KindsHaveSeparateIds)
{
    ResourceManager manager(&m_host);
    // The same id "X" for an image, a sound and a font is accepted, since each kind has its own
    // table. The group therefore counts three resources.
    ASSERT_TRUE(manager.ParseManifestText(
        Manifest("<Resources id=\"G\"><Image id=\"X\" path=\"a\"/><Sound id=\"X\" path=\"a\" volume=\"0.5\" pan=\"-300\"/>"
                 "<Font id=\"X\" path=\"a\"/></Resources>"),
        "m.xml"))
        << manager.GetErrorText();
    EXPECT_NE(manager.GetImageRes("X"), nullptr);
    ASSERT_NE(manager.GetSoundRes("X"), nullptr);
    EXPECT_DOUBLE_EQ(manager.GetSoundRes("X")->m_volume, 0.5);
    EXPECT_EQ(manager.GetSoundRes("X")->m_panning, -300);
    EXPECT_NE(manager.GetFontRes("X"), nullptr);
    EXPECT_EQ(manager.CountGroupResources("G"), 3);
}

TEST_F(ResourceManagerTest, AnimationDescriptions)
{
    struct Case {
        const char* attributes;
        std::vector<int> frameMap;
        std::vector<int> perFrame;
        int totalCycles;
    };
    // Worked cases. Pingpong over 4 cols maps 0,1,2,3,2,1, and 6 frames times delay 3 gives 18
    // cycles. Three rows with no delay give 3 cycles. With once, the first frame takes the begin
    // delay and the last the end delay: 10+2+7=19. perframedelay replaces the frame delay per
    // frame: a 0 falls back to 5 and the fourth value is ignored, so 1+5+4=10. An explicit
    // framemap is kept as written. A single pingpong frame needs no map.
    const Case cases[] = {
        {"cols=\"4\" anim=\"pingpong\" framedelay=\"3\"", {0, 1, 2, 3, 2, 1}, {}, 18},
        {"rows=\"3\" anim=\"loop\"", {}, {}, 3},
        {"cols=\"3\" anim=\"once\" framedelay=\"2\" begindelay=\"10\" enddelay=\"7\"", {}, {10, 2, 7}, 19},
        {"cols=\"3\" anim=\"loop\" framedelay=\"5\" perframedelay=\"1,0,4,9\"", {}, {1, 5, 4}, 10},
        {"cols=\"2\" anim=\"loop\" framemap=\"1 1 0\"", {1, 1, 0}, {}, 3},
        {"cols=\"1\" anim=\"pingpong\"", {}, {}, 1},
    };
    for (const Case& c : cases) {
        ResourceManager manager(&m_host);
        ASSERT_TRUE(manager.ParseManifestText(
            Manifest(std::string("<Resources id=\"G\"><Image id=\"A\" path=\"a\" ") + c.attributes + "/></Resources>"),
            "m.xml"))
            << manager.GetErrorText();
        const auto& anim = manager.GetImageRes("A")->m_animInfo;
        EXPECT_EQ(anim.m_frameMap, c.frameMap) << c.attributes;
        EXPECT_EQ(anim.m_perFrameDelay, c.perFrame) << c.attributes;
        EXPECT_EQ(anim.m_totalCycles, c.totalCycles) << c.attributes;
    }
}

TEST_F(ResourceManagerTest, LoadNextStepsThroughTheGroupAndStopsAtTheEndOrAnError)
{
    ResourceManager manager(&m_host);
    ASSERT_TRUE(manager.ParseManifestText(
        Manifest("<Resources id=\"G\">" + Defaults() + "\n"
                              "<Image id=\"PIC\" path=\"pic\" cols=\"2\" anim=\"loop\"/>\n"
                              "<Image id=\"PROG\" path=\"!program\"/>\n"
                              "<Sound id=\"BEEP\" path=\"beep\" volume=\"0.25\" pan=\"100\"/>\n"
                              "<Sound id=\"BAD\" path=\"missing\"/>\n"
                              "<Image id=\"LATE\" path=\"small\"/>\n"
                              "</Resources>\n"),
        "m.xml"));
    // With "", resources of every group are counted, including the program one.
    EXPECT_EQ(manager.CountGroupResources("G"), 4) << "the program resource is not counted";
    EXPECT_EQ(manager.CountGroupResources(""), 5);
    EXPECT_EQ(manager.CountGroupResources("Nope"), 0);

    // Group order decides the steps. The first LoadNext loads PIC and the second loads BEEP, with
    // PROG passed over. The third fails on BAD, whose name contains "missing".
    manager.BeginGroupLoad("G");
    EXPECT_TRUE(manager.LoadNext());
    EXPECT_TRUE(manager.LoadNext());
    EXPECT_FALSE(manager.LoadNext());
    EXPECT_TRUE(manager.HadError());
    EXPECT_EQ(manager.GetErrorText(), "Failed to load sound: " + m_dir.Path("missing"));
    EXPECT_FALSE(manager.LoadNext()) << "nothing loads after an error";
    // LATE comes after the failing sound, so it is never reached.
    EXPECT_FALSE(manager.GetImage("LATE"));

    // The volume and pan from the manifest must have been handed to the sound manager under the id
    // the sound was loaded into.
    const int beep = manager.GetSound("BEEP");
    ASSERT_GE(beep, 0);
    EXPECT_DOUBLE_EQ(m_host.m_sounds.m_baseVolume[beep], 0.25);
    EXPECT_EQ(m_host.m_sounds.m_basePan[beep], 100);
    auto pic = manager.RequireImage("PIC");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->m_numCols, 2);
    ASSERT_NE(pic->m_animInfo, nullptr);
    EXPECT_EQ(pic->m_animInfo->m_animType, Vel::AnimInfo::kLoop);

    // A group without errors: true once per resource, then false with no error.
    ResourceManager clean(&m_host);
    ASSERT_TRUE(clean.ParseManifestText(Manifest("<Resources id=\"G\">" + Defaults() + "<Image path=\"pic\"/>"
                                                               "<Image path=\"small\"/></Resources>"),
                                        "m.xml"));
    clean.BeginGroupLoad("G");
    EXPECT_TRUE(clean.LoadNext());
    EXPECT_TRUE(clean.LoadNext());
    EXPECT_FALSE(clean.LoadNext());
    EXPECT_FALSE(clean.HadError());
    // After stepping through, LoadGroup succeeds without reloading and marks the group as loaded.
    EXPECT_TRUE(clean.LoadGroup("G")) << "already loaded resources are skipped";
    EXPECT_TRUE(clean.IsGroupLoaded("G"));
    EXPECT_FALSE(clean.LoadNext());
}

// A start that shows one picture at once and loads the rest of its group later.
TEST_F(ResourceManagerTest, APartOfAGroupLoadsAloneAndTheGroupLaterLoadsOnlyTheRest)
{
    ResourceManager manager(&m_host);
    ASSERT_TRUE(manager.ParseManifestText(
        Manifest("<Resources id=\"G\">" + Defaults() + "<Image id=\"PIC\" path=\"pic\"/><Image id=\"SMALL\" path=\"small\"/>"
                 "<Font id=\"F\" path=\"font.txt\"/><Sound id=\"BEEP\" path=\"beep\"/></Resources>"
                 "<Resources id=\"H\"><Image id=\"OTHER\" path=\"" + m_dir.Path("small") + "\"/></Resources>"),
        "m.xml"));
    // "NOPE" is unknown, yet the later LoadGroupPart, which does not ask for it, still succeeds.
    // Reading ahead reports no error of its own.
    manager.PrefetchGroupPart("G", {"SMALL", "BEEP", "NOPE"}); // read ahead while the caller works
    ASSERT_TRUE(manager.LoadGroupPart("G", {"SMALL", "BEEP"})) << manager.GetErrorText();
    const Vel::ImageHandle small = manager.GetImage("SMALL");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->GetWidth(), 2);
    const int beep = manager.GetSound("BEEP");
    EXPECT_GE(beep, 0);
    EXPECT_FALSE(manager.GetImage("PIC")) << "only the named resources";
    EXPECT_EQ(manager.GetFont("F"), nullptr);
    EXPECT_FALSE(manager.IsGroupLoaded("G"));

    // LoadGroup must load only PIC and F here; SMALL and BEEP are already present.
    ASSERT_TRUE(manager.LoadGroup("G")) << manager.GetErrorText();
    EXPECT_TRUE(manager.IsGroupLoaded("G"));
    EXPECT_TRUE(manager.GetImage("PIC"));
    EXPECT_NE(manager.GetFont("F"), nullptr);
    // Compared by pointer: the same image object, not an equal copy.
    EXPECT_EQ(manager.GetImage("SMALL").Get(), small.Get()) << "what was loaded is not loaded again";
    EXPECT_EQ(manager.GetSound("BEEP"), beep);
    // A second load of BEEP would have filled another slot of the fake sound manager.
    EXPECT_EQ(std::count_if(m_host.m_sounds.m_loaded.begin(), m_host.m_sounds.m_loaded.end(),
                            [](const std::string& name) { return !name.empty(); }),
              1)
        << "one sound slot: the sound was not loaded a second time";

    // An id the group does not declare (unknown, or another group's) is an error naming it,
    // and nothing of that group is loaded by it.
    const struct {
        const char* id;
    } unknown[] = {{"NOPE"}, {"OTHER"}};
    // Each id needs its own manager, because only the first error is kept.
    for (const auto& c : unknown) {
        ResourceManager fresh(&m_host);
        ASSERT_TRUE(fresh.ParseManifestText(
            Manifest("<Resources id=\"G\">" + Defaults() + "<Image id=\"PIC\" path=\"pic\"/></Resources>"
                     "<Resources id=\"H\"><Image id=\"OTHER\" path=\"" + m_dir.Path("small") + "\"/></Resources>"),
            "m.xml"));
        // The error text must name the id that was asked for.
        EXPECT_FALSE(fresh.LoadGroupPart("G", {c.id}));
        EXPECT_NE(fresh.GetErrorText().find(c.id), std::string::npos) << fresh.GetErrorText();
        EXPECT_FALSE(fresh.GetImage("OTHER"));
    }
    // What was read ahead for other ids is never given to the ones asked for.
    ResourceManager mixed(&m_host);
    ASSERT_TRUE(mixed.ParseManifestText(
        Manifest("<Resources id=\"G\">" + Defaults() + "<Image id=\"PIC\" path=\"pic\"/><Image id=\"SMALL\" path=\"small\"/></Resources>"),
        "m.xml"));
    // PIC is read ahead but never asked for, so it must not appear as loaded after SMALL's part.
    mixed.PrefetchGroupPart("G", {"PIC"});
    ASSERT_TRUE(mixed.LoadGroupPart("G", {"SMALL"})) << mixed.GetErrorText();
    EXPECT_EQ(mixed.GetImage("SMALL")->GetWidth(), 2);
    EXPECT_FALSE(mixed.GetImage("PIC"));
    // A file that cannot be read fails the part with the file's name.
    ResourceManager broken(&m_host);
    ASSERT_TRUE(broken.ParseManifestText(
        Manifest("<Resources id=\"G\">" + Defaults() + "<Image id=\"GONE\" path=\"gone\"/></Resources>"), "m.xml"));
    // The error names the file, here derived from the scratch folder and "gone".
    EXPECT_FALSE(broken.LoadGroupPart("G", {"GONE"}));
    EXPECT_NE(broken.GetErrorText().find("gone"), std::string::npos) << broken.GetErrorText();
}

TEST_F(ResourceManagerTest, DeleteGroupFreesOnlyWhatLoadedAndRequireThrowsAfterwards)
{
    ResourceManager manager(&m_host);
    ASSERT_TRUE(manager.ParseManifestText(
        Manifest("<Resources id=\"A\">" + Defaults() + "<Sound id=\"ONE\" path=\"one\"/><Sound id=\"NEVER\" path=\"missing\"/>"
                              "<Image id=\"PIC\" path=\"pic\"/></Resources>"
                              "<Resources id=\"B\"><Sound id=\"TWO\" path=\"two\"/></Resources>"),
        "m.xml"));
    // Group A loads in order. ONE succeeds, NEVER fails, and PIC after it is not reached, so the
    // group is not marked loaded.
    EXPECT_FALSE(manager.LoadGroup("A"));
    EXPECT_FALSE(manager.IsGroupLoaded("A"));
    EXPECT_TRUE(manager.LoadGroup("B"));
    const int one = manager.RequireSound("ONE");
    const int two = manager.RequireSound("TWO");

    // Only ONE reaches the sound manager's release list. TWO belongs to group B and stays loaded.
    manager.DeleteGroup("A");
    EXPECT_EQ(m_host.m_sounds.m_released, std::vector<int>{one}) << "the sound that never loaded is skipped";
    EXPECT_EQ(manager.GetSound("ONE"), -1);
    EXPECT_EQ(manager.RequireSound("TWO"), two);
    EXPECT_TRUE(manager.IsGroupLoaded("B"));

    // RequireSound both throws and records the same text as the manager's error.
    try {
        manager.RequireSound("ONE");
        FAIL() << "no exception";
    } catch (const Vel::ResourceManagerException& e) {
        EXPECT_EQ(std::string(e.what()), "Sound resource not found: ONE");
    }
    EXPECT_EQ(manager.GetErrorText(), "Sound resource not found: ONE");
    EXPECT_THROW(manager.RequireImage("NOPE"), Vel::ResourceManagerException);
    EXPECT_THROW(manager.RequireFont("NOPE"), Vel::ResourceManagerException);
    // The two later lookups throw too, but the recorded error stays the first one.
    EXPECT_EQ(manager.GetErrorText(), "Sound resource not found: ONE") << "only the first error counts";

    // An empty group name deletes every group, so TWO is released after ONE and B is no longer
    // loaded.
    manager.DeleteGroup("");
    EXPECT_EQ(m_host.m_sounds.m_released, (std::vector<int>{one, two}));
    EXPECT_FALSE(manager.IsGroupLoaded("B"));
}

TEST_F(ResourceManagerTest, ImagesKeepTheirSmallestExactFormAndGoWithTheirGroup)
{
    // A sprite sheet: mostly clear, its drawn part in thousands of colours. A panel of four
    // colours and no clear space. The same panel declared "nopal".
    std::vector<uint32_t> sheet(64 * 32, 0x00FFFFFF);
    // Only columns 24 to 31 and 48 to 55 of each 64-pixel row are drawn, opaque in the first band
    // and alpha 0x7F in the second. The multiply scatters the low 24 colour bits, so the drawn
    // pixels take many colours. Every other pixel is fully transparent white.
    for (size_t i = 0; i < sheet.size(); ++i)
        if ((i % 64) / 8 == 3 || (i % 64) / 8 == 6)
            sheet[i] = ((i % 64) / 8 == 3 ? 0xFF000000u : 0x7F000000u) | (uint32_t(i * 2654435761u) >> 8);
    std::vector<uint32_t> panel(64 * 32);
    // Colours cycle through four values across the panel, all opaque.
    for (size_t i = 0; i < panel.size(); ++i)
        panel[i] = 0xFF102030u + uint32_t(i % 4);
    m_dir.WriteTga("sheet.tga", 64, 32, sheet);
    m_dir.WriteTga("panel.tga", 64, 32, panel);
    ResourceManager manager(&m_host);
    ASSERT_TRUE(manager.ParseManifestText(
        Manifest("<Resources id=\"Screens\">" + Defaults() +
                 "<Image id=\"SHEET\" path=\"sheet.tga\"/><Image id=\"PANEL\" path=\"panel.tga\"/>"
                 "<Image id=\"PLAIN\" path=\"panel.tga\" variant=\"plain\" nopal/></Resources>"),
        "m.xml"));
    ASSERT_TRUE(manager.LoadGroup("Screens")) << manager.GetErrorText();

    struct Case {
        const char* id;
        bool runCoded, palettised;
        const std::vector<uint32_t>* pixels;
    };
    // Expected stored forms: the mostly clear sheet is run-coded, the four-colour panel is
    // palettised, and the same panel declared nopal is neither.
    const Case cases[] = {{"SHEET", true, false, &sheet}, {"PANEL", false, true, &panel}, {"PLAIN", false, false, &panel}};
    for (const Case& c : cases) {
        Vel::MemoryImage* image = manager.RequireImage(c.id).GetMemoryImage();
        ASSERT_NE(image, nullptr) << c.id;
        EXPECT_EQ(image->IsRunCoded(), c.runCoded) << c.id;
        EXPECT_EQ(image->IsPalletized(), c.palettised) << c.id;
        if (c.runCoded || c.palettised) {
            // A compact form must take under half of 4 bytes per pixel. For 64 x 32 that is 2048
            // pixels, or 8192 raw bytes, so the limit is 4096.
            EXPECT_LT(image->PixelBytes(), c.pixels->size() * 4 / 2) << c.id;
        }
        Vel::MemoryImage copy = *image; // reads through a copy, leaving the stored form alone
        // Whatever the stored form, the copy's 32-bit pixels must match the source exactly.
        EXPECT_EQ(std::vector<uint32_t>(copy.GetBits(), copy.GetBits() + c.pixels->size()), *c.pixels) << c.id;
    }

    // Leaving the screens frees their pictures at the registry's next purge.
    EXPECT_EQ(m_host.m_registry.ImageCount(), 3u);
    manager.DeleteGroup("Screens");
    // Deleting the group alone is not checked; the count is taken after the purge.
    m_host.m_registry.PurgeUnreferenced();
    EXPECT_EQ(m_host.m_registry.ImageCount(), 0u);
    EXPECT_EQ(m_host.m_registry.SharedImageCount(), 0u);
}

TEST_F(ResourceManagerTest, MissingProgramResourcesAreEmptyOnlyWhenAllowed)
{
    ResourceManager manager(&m_host);
    ASSERT_TRUE(manager.ParseManifestText(Manifest("<Resources id=\"G\"><Image id=\"P\" path=\"!program\"/></Resources>"),
                                          "m.xml"));
    // A "!program" image that was never supplied throws by default.
    EXPECT_THROW(manager.RequireImage("P"), Vel::ResourceManagerException);
    manager.SetAllowMissingProgramImages(true);
    // When missing program images are allowed, RequireImage returns an empty handle instead of
    // throwing.
    EXPECT_FALSE(manager.RequireImage("P"));
    Vel::DDImage supplied(nullptr);
    // ReplaceImage installs a supplied image under the id, and later lookups return that same
    // object.
    ASSERT_TRUE(manager.ReplaceImage("P", Vel::ImageHandle(&supplied)));
    EXPECT_EQ(manager.RequireImage("P").Get(), &supplied);
}

TEST_F(ResourceManagerTest, AlphaImagesAndGrids)
{
    struct Case {
        const char* attributes;
        const char* error; // with the scratch folder in place of %
        std::vector<uint32_t> alpha;
    };
    // Worked alphagrid case: pic split into two columns gives two 2 x 2 cels. The 2 x 2 alpha grid
    // is repeated into each cel, so row 0 reads 10,20,10,20 and row 1 reads 30,40,30,40. A missing
    // alpha file fails the load naming the file. A size mismatch names both files, with "Grid" in
    // front for alphagrid.
    const Case cases[] = {
        {"alphaimage=\"pic_alpha.tga\"", "", std::vector<uint32_t>(8, 0x80)},
        {"cols=\"2\" alphagrid=\"cel_alpha.tga\"", "", {0x10, 0x20, 0x10, 0x20, 0x30, 0x40, 0x30, 0x40}},
        {"alphaimage=\"nothere.tga\"", "Failed to load image: %nothere.tga", {}},
        {"alphagrid=\"nothere.tga\"", "Failed to load image: %nothere.tga", {}},
        {"alphaimage=\"cel_alpha.tga\"", "AlphaImage size mismatch between %pic.tga and %cel_alpha.tga", {}},
        {"alphagrid=\"cel_alpha.tga\"", "GridAlphaImage size mismatch between %pic.tga and %cel_alpha.tga", {}},
    };
    for (const Case& c : cases) {
        TestHost host; // a fresh registry, so the image is new each time
        ResourceManager manager(&host);
        ASSERT_TRUE(manager.ParseManifestText(
            Manifest("<Resources id=\"G\">" + Defaults() + "<Image id=\"PIC\" path=\"pic.tga\" nopal " + c.attributes +
                     "/></Resources>"),
            "m.xml"));
        std::string error = c.error;
        // Every '%' is replaced with the scratch folder path, so the expected text holds full file
        // names.
        for (size_t at; (at = error.find('%')) != std::string::npos;)
            error.replace(at, 1, m_dir.Path(""));
        // LoadGroup fails exactly when an error is expected, and the error text is empty on
        // success.
        EXPECT_EQ(manager.LoadGroup("G"), error.empty()) << c.attributes;
        EXPECT_EQ(manager.GetErrorText(), error);
        if (!error.empty())
            continue;
        auto image = manager.RequireImage("PIC");
        const uint32_t* bits = image.GetMemoryImage()->GetBits();
        for (size_t i = 0; i < c.alpha.size(); ++i) {
            // The top byte holds the alpha taken from the alpha image. The low 24 bits must stay
            // the grey from pic.tga.
            EXPECT_EQ(bits[i] >> 24, c.alpha[i]) << c.attributes << " pixel " << i;
            EXPECT_EQ(bits[i] & 0xFFFFFF, 0x404040u);
        }
    }
}

TEST_F(ResourceManagerTest, FontsFromDescriptionsReferencesSystemAndImages)
{
    ResourceManager manager(&m_host);
    // Besides G, three groups each declare one kind of font failure, checked after G loads. Each
    // group parses without error.
    ASSERT_TRUE(manager.ParseManifestText(
        Manifest("<Resources id=\"G\">" + Defaults() +
                              "<Font id=\"MAIN\" path=\"font.txt\"/>"
                              "<Font id=\"BOLD\" path=\"font.txt\" tags=\"bold, shiny\"/>"
                              "<Font id=\"COPY\" path=\"!ref:BOLD\"/>"
                              "<Font id=\"SYS\" path=\"!sys:Tahoma\" size=\"12\" bold shadow/>"
                              "<Font id=\"IMG\" path=\"imagefont.txt\" image=\"" + m_dir.Path("small.tga") + "\"/>"
                              "</Resources>"
                              "<Resources id=\"Late\"><Font id=\"EARLY\" path=\"!ref:LATER\"/>"
                              "<Font id=\"LATER\" path=\"font.txt\"/></Resources>"
                              "<Resources id=\"Bad\"><Font id=\"BROKEN\" path=\"broken.txt\"/></Resources>"
                              "<Resources id=\"Ghost\"><Font id=\"GHOST\" path=\"!ref:NOBODY\"/></Resources>"),
        "m.xml"))
        << manager.GetErrorText();
    ASSERT_TRUE(manager.LoadGroup("G")) << manager.GetErrorText();
    EXPECT_EQ(manager.RequireFont("MAIN")->CharWidth('a'), 4);
    // The tags list is split on the comma with its space dropped, so "bold" matches the Bold
    // layer's required tag.
    EXPECT_EQ(manager.RequireFont("BOLD")->CharWidth('a'), 9) << "the tags attribute activates the layer";
    auto* copy = dynamic_cast<Vel::ImageFont*>(manager.RequireFont("COPY"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->HasTag("shiny"));
    // The reference takes BOLD's tags, including "shiny", and shares the same font data object
    // rather than parsing the file again.
    EXPECT_EQ(copy->GetFontData(), dynamic_cast<Vel::ImageFont*>(manager.RequireFont("BOLD"))->GetFontData());
    auto* sys = dynamic_cast<Vel::SysFont*>(manager.RequireFont("SYS"));
    ASSERT_NE(sys, nullptr);
    EXPECT_TRUE(sys->m_shadow);
    // The system font is built from the size, bold and shadow attributes; only the shadow flag and
    // a positive height are checked.
    EXPECT_GT(sys->GetHeight(), 0);
    EXPECT_EQ(manager.RequireFont("IMG")->CharWidth('a'), 2) << "layers start with the element's image";

    // In Late, EARLY refers to LATER, which is declared after it in the same group, so the
    // reference is not found. Ghost refers to an id declared nowhere. Bad fails on the description
    // file itself.
    const std::pair<const char*, std::string> failures[] = {
        {"Late", "Ref font not found: LATER"},
        {"Bad", "Failed to load font: " + m_dir.Path("broken.txt")},
        {"Ghost", "Ref font not found: NOBODY"},
    };
    // Each failing group is loaded with the same manager, so each expected error assumes the one
    // before it no longer counts. The exact texts are checked in turn.
    for (const auto& [group, error] : failures) {
        EXPECT_FALSE(manager.LoadGroup(group));
        EXPECT_EQ(manager.GetErrorText(), error);
    }
    EXPECT_EQ(m_host.m_popups.size(), 1u) << "the broken description shows one popup";
}

TEST_F(ResourceManagerTest, ManifestFilesAreReadInEveryEncodingWithBackslashPaths)
{
    const std::string text = Manifest("<Resources id=\"G\"><SetDefaults path=\"" + m_dir.Path("") +
                                      "\"/><Image id=\"IMAGE_PIC\" path=\"pic\"/></Resources>");
    std::filesystem::create_directories(m_dir.Path("properties"));
    // Three forms of the same ASCII manifest: no mark, a UTF-8 byte-order mark, and a UTF-16
    // little-endian mark. For the last, each character is followed by a zero byte.
    for (const char* mark : {"", "\xEF\xBB\xBF", "\xFF\xFE"}) {
        std::string bytes = mark;
        if (bytes == "\xFF\xFE") {
            for (char c : text) {
                bytes += c;
                bytes += '\0';
            }
        } else {
            bytes += text;
        }
        m_dir.WriteText("properties/resources.xml", bytes);
        ResourceManager manager(&m_host);
        // The folder comes in with '/' but the file name is joined with a backslash, which the
        // parser must accept. The image path "pic" has no extension, yet pic.tga loads.
        ASSERT_TRUE(manager.ParseManifest(m_dir.Path("") + "properties\\resources.xml")) << manager.GetErrorText();
        ASSERT_TRUE(manager.LoadGroup("G")) << manager.GetErrorText();
        EXPECT_EQ(manager.RequireImage("IMAGE_PIC")->GetWidth(), 4);
    }
}

TEST_F(ResourceManagerTest, MangledManifestsNeverCrash)
{
    const std::string base = Manifest(
        "<Resources id=\"G\">" + Defaults() + "\n<Image id=\"A\" path=\"pic\" cols=\"4\" anim=\"pingpong\" framemap=\"1 2\"/>\n"
                     "<Sound id=\"S\" path=\"one\" volume=\"0.5\"/>\n<Font id=\"F\" path=\"!sys:Arial\" size=\"9\"/>\n"
                     "<Font id=\"R\" path=\"!ref:F\" tags=\"x\"/>\n</Resources>");
    const char junk[] = "<>/=\"'&;! \n\xEF\xBB\xBF\xFF";
    // A fixed seed makes every round repeat identically, so a failure can be reproduced.
    std::mt19937 rng(777);
    int parsed = 0;
    for (int round = 0; round < 300; ++round) {
        std::string text = base;
        // One to three edits per round. An edit either overwrites a character with one from junk
        // (sizeof minus 1 leaves out the closing NUL) or erases one to six characters.
        for (int e = 0, edits = 1 + int(rng() % 3); e < edits; ++e) {
            const size_t pos = rng() % text.size();
            if (rng() % 2)
                text[pos] = junk[rng() % (sizeof junk - 1)];
            else
                text.erase(pos, 1 + rng() % 6);
        }
        ResourceManager manager(&m_host);
        const bool ok = manager.ParseManifestText(text, "m.xml");
        // The return value, HadError and an empty error text must all agree, whether parsing
        // succeeds or fails.
        EXPECT_EQ(ok, !manager.HadError());
        EXPECT_EQ(ok, manager.GetErrorText().empty());
        parsed += ok;
        // Loading and deleting run even after a failed parse, so half-built declarations are
        // loaded and freed too.
        manager.LoadGroup("G");
        manager.DeleteGroup("");
    }
    // At least one mangled manifest must still parse, so the load path is exercised on edited
    // input and not only on failures.
    EXPECT_GT(parsed, 0);
}

} // namespace
