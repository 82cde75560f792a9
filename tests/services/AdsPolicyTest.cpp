/*
 * Feeds small XML texts to applyAdsConfig and checks the AdsPolicy that comes out. Tests of good
 * files mostly go through parsed(), which begins with a default policy; tests of refused files and
 * values call applyAdsConfig directly, because they also need its return value and the warnings
 * that LogCapture holds. Two kinds of failure are kept apart: text that can't be read as a value
 * stops the file, while a readable number outside its range is skipped and reading goes on. Mode,
 * display and enabled are written as they are met, but frequency and start depend on the session
 * number.
 */
#include "core/Log.h"
#include "services/AdsPolicy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cv {

namespace {

// The success flag is dropped, so a refused text comes back looking like a default policy. A test
// that uses this helper has to check a value that differs from the default to know that the file
// was read.
AdsPolicy parsed(const std::string& p_xml, int p_session = 0, const std::string& p_platform = "android") {
    AdsPolicy l_policy;
    applyAdsConfig(p_xml, p_platform, p_session, l_policy);
    return l_policy;
}

} // namespace

TEST(AdsConfigFile, AFullConfigSetsEveryValue) {
    // The text also covers tolerated forms: the ads element sits below another root, the start
    // value has spaces around it and the frequency has a plus sign. The useAppleAds element
    // changes none of the six expected values.
    AdsPolicy l_policy = parsed(R"(<?xml version="1.0" encoding="utf-8"?>
        <root><ads>
          <config>
            <mode>time</mode>
            <display delay="1.5">onRestart</display>
            <enabled>false</enabled>
            <useAppleAds>true</useAppleAds>
            <start> 30 </start>
            <frequency>+120</frequency>
          </config>
        </ads></root>)");
    // The initializer follows the field order of AdsPolicy, where frequency comes before the start
    // threshold, so 120 stands before 30 although the file gives them the other way round.
    AdsPolicy l_expected{AdsMode::TimeBased, AdsDisplayMode::OnRestart, false, 120, 30, 1.5f};
    EXPECT_EQ(l_policy, l_expected);
}

TEST(AdsConfigFile, OtherTextsGiveTheOtherModes) {
    // Mode, display and enabled start as the opposite of what is expected below, so a field left
    // untouched would fail. "Time" with a capital is not "time" and gives GameBased, and "yes" is
    // not "true" and switches ads off.
    AdsPolicy l_start{AdsMode::TimeBased, AdsDisplayMode::OnRestart, true, 2, 2, 0.0f};
    std::string l_xml = "<ads><config><mode>Time</mode><display>end</display><enabled>yes</enabled></config></ads>";
    ASSERT_TRUE(applyAdsConfig(l_xml, "android", 0, l_start));
    EXPECT_EQ(l_start.mode, AdsMode::GameBased);
    EXPECT_EQ(l_start.displayMode, AdsDisplayMode::OnEndScreen);
    EXPECT_FALSE(l_start.isEnabled);
}

TEST(AdsConfigFile, APartialFileLeavesTheRestAtTheDefaults) {
    // The note element beside the config is passed over without making the file fail.
    AdsPolicy l_policy = parsed("<ads><config><enabled>false</enabled></config><note>ignored</note></ads>");
    AdsPolicy l_expected;
    l_expected.isEnabled = false;
    EXPECT_EQ(l_policy, l_expected);
    // A config without a single element is still a good file.
    EXPECT_EQ(parsed("<ads><config/></ads>"), AdsPolicy{});
}

TEST(AdsConfigFile, ConfigsForThisPlatformApplyInOrder) {
    // A config without a platform applies to both. On android the result is frequency 3, time mode
    // and start 4; on ios the second config replaces 3 with 5 and time with game, and the start
    // stays at 2. The session passed is 1 because the ios frequency only counts from session 1.
    const std::string l_xml = R"(<ads>
        <config><frequency>3</frequency><mode>time</mode></config>
        <config platform="ios"><frequency session="1">5</frequency><mode>game</mode></config>
        <config platform="android"><start>4</start></config>
      </ads>)";
    AdsPolicy l_android = parsed(l_xml, 1, "android");
    EXPECT_EQ(l_android.frequency, 3);
    EXPECT_EQ(l_android.mode, AdsMode::TimeBased);
    EXPECT_EQ(l_android.startThreshold, 4);

    AdsPolicy l_ios = parsed(l_xml, 1, "ios");
    EXPECT_EQ(l_ios.frequency, 5);
    EXPECT_EQ(l_ios.mode, AdsMode::GameBased);
    EXPECT_EQ(l_ios.startThreshold, 2);
}

TEST(AdsConfigFile, OnlyTheFirstAdsElementCounts) {
    // The first ads element in document order wins even though it is nested deeper than the
    // second. The second is skipped whole, so neither its start of 9 nor its enabled value
    // arrives.
    AdsPolicy l_policy = parsed(R"(<doc><x><ads><config><start>7</start></config></ads></x>
        <ads><config><start>9</start><enabled>false</enabled></config></ads></doc>)");
    EXPECT_EQ(l_policy.startThreshold, 7);
    EXPECT_TRUE(l_policy.isEnabled);
}

TEST(AdsConfigFile, TheLaunchPicksTheLatestSessionEntryNotAboveIt) {
    // An entry without a session attribute already counts at session 0. Session 4 therefore gives
    // frequency 3 and start 6, session 5 moves to frequency 2, and session 8 moves the start to 1.
    // The last entry has no end, as session 500 shows.
    const std::string l_xml = R"(<ads><config>
        <frequency>3</frequency><frequency session="5">2</frequency>
        <start session="2">6</start><start session="8">1</start>
      </config></ads>)";
    struct Case {
        int session;
        int frequency;
        int start;
    };
    // Below the first start entry the threshold keeps its default of 2.
    for (Case l_case : {Case{0, 3, 2}, Case{1, 3, 2}, Case{2, 3, 6}, Case{4, 3, 6}, Case{5, 2, 6}, Case{7, 2, 6},
                        Case{8, 2, 1}, Case{500, 2, 1}}) {
        // The sessions straddle each switch, 1 and 2, 4 and 5, 7 and 8, so an entry applied one
        // launch early or late fails here.
        AdsPolicy l_policy = parsed(l_xml, l_case.session);
        EXPECT_EQ(l_policy.frequency, l_case.frequency) << "session " << l_case.session;
        EXPECT_EQ(l_policy.startThreshold, l_case.start) << "session " << l_case.session;
    }
}

TEST(AdsConfigFile, AnUnreadableFileChangesNothingAndWarns) {
    // Three of these are not well-formed XML: the empty text, the plain words and the unclosed ads
    // element. The other two parse well but have no ads element, which counts as the same failure.
    for (const char* l_xml : {"", "not xml at all", "<ads><config><mode>time</mode></config>", "<settings/>",
                              "<config><mode>time</mode></config>"}) {
        // Made anew for each text, so the count of one warning belongs to that text alone.
        LogCapture l_log;
        AdsPolicy l_policy;
        EXPECT_FALSE(applyAdsConfig(l_xml, "android", 0, l_policy)) << l_xml;
        EXPECT_EQ(l_policy, AdsPolicy{}) << l_xml;
        EXPECT_EQ(l_log.warnings().size(), 1u) << l_xml;
    }
}

TEST(AdsConfigFile, ABadValueStopsTheFileAndDropsTheTables) {
    // Each file sets the mode first, gives a good frequency, then fails.
    for (const char* l_bad : {"<start>two</start>", "<frequency>2.5</frequency>", "<start session=\"x\">1</start>",
                              "<display delay=\"soon\">onRestart</display>", "<display delay=\"nan\"/>",
                              "<frequency session=\"0\">9</frequency>", "<start>99999999999</start>"}) {
        // The bad element stands in the middle: mode and frequency come before it, and the enabled
        // element and a whole second config come after it, so the checks can tell what was kept,
        // dropped or not reached.
        std::string l_xml = std::string("<ads><config><mode>time</mode><frequency>7</frequency>") + l_bad +
                            "<enabled>false</enabled></config><config><start>5</start></config></ads>";
        LogCapture l_log;
        AdsPolicy l_policy;
        EXPECT_FALSE(applyAdsConfig(l_xml, "android", 0, l_policy)) << l_bad;
        // The mode was written when it was met and stays. The good frequency of 7 is lost with the
        // failure and the default of 2 remains, because session entries take effect only after the
        // file has been read to its end.
        EXPECT_EQ(l_policy.mode, AdsMode::TimeBased) << l_bad;
        EXPECT_TRUE(l_policy.isEnabled) << l_bad;
        EXPECT_EQ(l_policy.frequency, 2) << l_bad;
        EXPECT_EQ(l_policy.startThreshold, 2) << l_bad;
        EXPECT_EQ(l_log.warnings().size(), 1u) << l_bad;
    }
}

TEST(AdsConfigFile, ValuesOutOfTheirSaneRangeAreRefusedAndTheRestApplies) {
    struct Case {
        const char* element;
        const char* warning;
    };
    // The warnings repeat the number as the file wrote it, such as 3e38. The frequency 2000000000
    // still fits a 32-bit integer and is only refused, whereas the 99999999999 of the test above
    // does not fit and stops the file.
    const Case l_cases[] = {
        {"<display delay=\"3e38\">onRestart</display>",
         "Ads configuration: <display> delay 3e38 is out of the range 0 to 60 seconds; it is ignored."},
        {"<display delay=\"-1\">onRestart</display>",
         "Ads configuration: <display> delay -1 is out of the range 0 to 60 seconds; it is ignored."},
        {"<frequency>-2</frequency>", "Ads configuration: <frequency> -2 is out of the range -1 to 1000000; it is ignored."},
        {"<frequency session=\"3\">2000000000</frequency>",
         "Ads configuration: <frequency> 2000000000 is out of the range -1 to 1000000; it is ignored."},
        {"<start>-5</start>", "Ads configuration: <start> -5 is out of the range 0 to 1000000; it is ignored."},
    };
    for (const Case& l_case : l_cases) {
        SCOPED_TRACE(l_case.element);
        // A good delay of 1.5 comes first, so a refused delay must leave the earlier value
        // standing and not fall back to the default. The enabled element after the bad one shows
        // that reading went on.
        std::string l_xml = std::string("<ads><config><display delay=\"1.5\"/>") + l_case.element +
                            "<enabled>false</enabled></config></ads>";
        LogCapture l_log;
        AdsPolicy l_policy;
        // Session 5 lies above the entry for session 3, so that entry would be the one chosen if
        // its value had been accepted.
        EXPECT_TRUE(applyAdsConfig(l_xml, "android", 5, l_policy));
        EXPECT_TRUE(isSane(l_policy));
        EXPECT_FLOAT_EQ(l_policy.delayBeforeDisplayingAd, 1.5f);
        EXPECT_EQ(l_policy.frequency, 2);
        EXPECT_EQ(l_policy.startThreshold, 2);
        EXPECT_FALSE(l_policy.isEnabled);
        EXPECT_EQ(l_log.warnings(), std::vector<std::string>{l_case.warning});
    }
    // The ends of each range are accepted.
    AdsPolicy l_edges = parsed("<ads><config><display delay=\"60\"/><frequency>-1</frequency>"
                               "<start>1000000</start></config></ads>");
    EXPECT_FLOAT_EQ(l_edges.delayBeforeDisplayingAd, 60.0f);
    EXPECT_EQ(l_edges.frequency, -1);
    EXPECT_EQ(l_edges.startThreshold, 1000000);
}

TEST(AdsConfigFile, TheFileIsOnlyData) {
    // An external entity is neither fetched nor expanded: the text stays as it is.
    AdsPolicy l_policy = parsed(R"(<?xml version="1.0"?>
        <!DOCTYPE ads [<!ENTITY mode SYSTEM "file:///etc/hostname">]>
        <ads><config><mode>&mode;</mode><start>3</start></config></ads>)");
    // The unexpanded reference is not the word "time", which gives the game mode. The start of 3
    // shows that the file was read through and not refused.
    EXPECT_EQ(l_policy.mode, AdsMode::GameBased);
    EXPECT_EQ(l_policy.startThreshold, 3);
}

} // namespace cv
