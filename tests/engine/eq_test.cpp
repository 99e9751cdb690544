/*
 * Checks the equalizer in layers: the filter arithmetic and its limits, the settings value, the
 * text form of user presets, and the controller that ties them together. The controller stores
 * each change through the settings state and, once bound, passes it on to an engine. Its tests use
 * an in-memory store and a clock that stands still, which makes the ids of saved presets
 * predictable.
 */
#include "audio/engine/eq_math.h"
#include "audio/engine/eq_settings.h"
#include "core/settings/preference_store.h"
#include "core/settings/settings_registry.h"
#include "core/settings/settings_state.h"
#include "fakes.h"

#include <gtest/gtest.h>

namespace lumora::engine::test {
namespace {

// id must name a known preset, since the result of the lookup is dereferenced at once.
std::vector<double> bandsOf(const char* id) {
    return eq_presets::byId(QLatin1String(id))->bands;
}

TEST(EqMath, Response) {
    const std::vector<double> zeros(10, 0.0);
    for (double f : {20.0, 1000.0, 15000.0})
        EXPECT_EQ(eq_math::responseDb(zeros, f), 0.0);
    // Band 5 is centred on 1000 Hz. Raised alone by 6 dB it reaches the full 6 there, and less
    // than 0.5 dB of it is left at 100 Hz.
    std::vector<double> one(10, 0.0);
    one[5] = 6.0;
    EXPECT_NEAR(eq_math::responseDb(one, 1000.0), 6.0, 1e-9);
    EXPECT_LT(eq_math::responseDb(one, 100.0), 0.5);
    EXPECT_NEAR(eq_math::peaking(1000, -6).magnitudeDb(1000), -6.0, 1e-9);
}

TEST(EqMath, AutoPreampAndClamps) {
    EXPECT_EQ(eq_math::autoPreampDb(bandsOf("bass_boost")), -6.0);
    EXPECT_EQ(eq_math::autoPreampDb(bandsOf("vocal")), -4.0);
    // Bands that only cut need no headroom: -3 throughout gives a preamp of 0, not +3.
    EXPECT_EQ(eq_math::autoPreampDb(std::vector<double>(10, -3.0)), 0.0);
    // Band gains stop at +12, and NaN, which no comparison with a limit would catch, becomes 0.
    // The preamp stays between -12 and 0, so it can only attenuate.
    EXPECT_EQ(eq_math::clampGain(20), 12.0);
    EXPECT_EQ(eq_math::clampGain(std::nan("")), 0.0);
    EXPECT_EQ(eq_math::clampPreamp(2), 0.0);
    EXPECT_EQ(eq_math::clampPreamp(-20), -12.0);
}

TEST(EqSettingsValue, DerivedValuesAndCopies) {
    EqSettings s;
    s.autoPreamp = true;
    s.preampDb = -3.0;
    // While the automatic preamp is on, the manual -3 has no effect and the settings count as
    // flat. Switching it off makes the -3 count.
    EXPECT_TRUE(s.isFlat());
    s.autoPreamp = false;
    EXPECT_FALSE(s.isFlat());
    // Bands are numbered 0 to 9; an index outside that range gives back an equal copy instead of
    // failing.
    EXPECT_EQ(s.withBand(10, 3), s);
    EXPECT_EQ(s.withBand(0, 20).bands[0], 12.0);
    EXPECT_TRUE(s.withBand(0, 1).modified);
    // withBand sets modified, and choosing a preset clears it again.
    const EqSettings rock = s.withBand(0, 1).withPreset(*eq_presets::byId(QStringLiteral("rock")));
    EXPECT_FALSE(rock.modified);
    EXPECT_EQ(rock.preset, QStringLiteral("rock"));
    EXPECT_EQ(rock.effectivePreampDb(), -5.0);
}

TEST(EqPresets, LabelsAndUserText) {
    EXPECT_EQ(eq_presets::builtIns().size(), 10);
    EXPECT_EQ(eq_presets::label(QStringLiteral("en"), QStringLiteral("loudness")),
              QStringLiteral("Low volume"));
    EXPECT_EQ(eq_presets::label(QStringLiteral("vi"), QStringLiteral("classical")),
              QStringLiteral("Cổ điển"));
    // An id that is not built in has no label here and falls back to the one for flat.
    EXPECT_EQ(eq_presets::label(QStringLiteral("en"), QStringLiteral("user_1")),
              QStringLiteral("Flat"));

    // The quotes in the name check that the encoder escapes them and the decoder restores them.
    const EqPreset mine{QStringLiteral("user_5"), QStringLiteral("My \"mix\""),
                        std::vector<double>(10, 1.5), -2.0, false};
    const QString text = eq_presets::encodeUser({mine});
    // The exact text is pinned, down to the key order and the decimal in -2.0.
    EXPECT_EQ(text, QStringLiteral("[{\"id\":\"user_5\",\"name\":\"My \\\"mix\\\"\",\"bands\":"
                                   "[1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5],\"preampDb\":-2.0,"
                                   "\"autoPreamp\":false}]"));
    EXPECT_EQ(eq_presets::decodeUser(text), QList<EqPreset>{mine});
}

TEST(EqPresets, DecodingDropsWhatIsBroken) {
    // Builds one preset as JSON. Its gains of 20 and preamp of 3 are out of range on purpose, to
    // show that decoding clamps. arg fills both places marked %1, so id "a" gets the name "na".
    auto element = [](const QString& id, int bands = 10) {
        QStringList gains;
        for (int i = 0; i < bands; ++i)
            gains << QStringLiteral("20");
        return QStringLiteral(
                   "{\"id\":\"%1\",\"name\":\"n%1\",\"bands\":[%2],\"preampDb\":3,"
                   "\"autoPreamp\":true}")
            .arg(id, gains.join(QLatin1Char(',')));
    };
    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve << element(QStringLiteral("u%1").arg(i));
    const auto decoded =
        eq_presets::decodeUser(QLatin1Char('[') + twelve.join(QLatin1Char(',')) + QLatin1Char(']'));
    // Ten presets is the limit: of u0 to u11 the first ten are kept and the rest are dropped.
    ASSERT_EQ(decoded.size(), 10);
    EXPECT_EQ(decoded.last().id, QStringLiteral("u9"));
    // The gain of 20 is clamped to 12 and the preamp of 3 to 0; neither costs the preset its
    // place.
    EXPECT_EQ(decoded.first().bands[0], 12.0);
    EXPECT_EQ(decoded.first().preampDb, 0.0);

    // Only the first b survives: a has nine bands, pop is refused for its id, the second b is a
    // duplicate, x lacks its other fields and 5 is not an object. A broken element does not affect
    // its neighbours.
    const QString mixed = QStringLiteral("[%1,%2,%3,%4,{\"id\":\"x\"},5]")
                              .arg(element(QStringLiteral("a"), 9), element(QStringLiteral("pop")),
                                   element(QStringLiteral("b")), element(QStringLiteral("b")));
    const auto kept = eq_presets::decodeUser(mixed);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first().id, QStringLiteral("b"));
    // Text that is not JSON, and a root that is not an array, give an empty list rather than an
    // error.
    EXPECT_TRUE(eq_presets::decodeUser(QStringLiteral("{not json")).isEmpty());
    EXPECT_TRUE(eq_presets::decodeUser(QStringLiteral("{}")).isEmpty());
    EXPECT_TRUE(eq_presets::decodeUser(QString()).isEmpty());
}

class EqControllerTest : public ::testing::Test {
protected:
    // The order of these members matters: state works on store, and eq on state and clock, so each
    // is built after what it uses and destroyed before it.
    settings::MemoryPreferenceStore store{
        settings::settingsAllowList(settings::defaultSettingsRegistry())};
    settings::SettingsState state{store};
    qint64 clock = 1000;
    EqSettingsController eq{state, [this] { return clock; }};
};

TEST_F(EqControllerTest, ChangesAreStoredAndRebuilt) {
    FakeEngine engine;
    bindEqualizer(eq, engine);
    eq.setPreset(QStringLiteral("rock"));
    eq.setBand(2, 7);
    eq.setPreamp(2);
    EXPECT_EQ(eq.settings().preampDb, 0.0);
    eq.setPreamp(-20);
    EXPECT_EQ(eq.settings().preampDb, -12.0);
    EXPECT_EQ(eq.settings().preset, QStringLiteral("rock"));
    EXPECT_EQ(eq.settings().bands[2], 7.0);
    EXPECT_TRUE(eq.settings().modified);
    // Read from the store and not from the controller, which shows that the change was written
    // without a separate save.
    EXPECT_EQ(store.readString(QStringLiteral("settings.audio.eq.preset")).value(),
              QStringLiteral("rock"));
    // The first value and three changes, each whole: clamping the preamp to 0 changed
    // nothing.
    EXPECT_EQ(engine.callsOf({"eq"}).size(), 4);

    // The first reset returns to the chosen preset and drops the edits to it. With nothing left to
    // undo, the second one goes back to flat.
    eq.resetToPreset();
    EXPECT_EQ(eq.settings().bands, bandsOf("rock"));
    EXPECT_FALSE(eq.settings().modified);
    eq.resetToPreset();
    EXPECT_EQ(eq.settings().preset, QStringLiteral("flat"));
    eq.setEnabled(true);
    EXPECT_TRUE(eq.settings().enabled);
}

TEST_F(EqControllerTest, UserPresets) {
    eq.setBand(0, 4);
    // The name is trimmed before it is stored, and the id is built from the clock, here 1000.
    // Saving also selects the new preset, so the settings no longer count as modified.
    const EqPresetResult saved = eq.saveAsUserPreset(QStringLiteral("  Night  "));
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.id, QStringLiteral("user_1000"));
    EXPECT_EQ(eq.userPresets().first().name, QStringLiteral("Night"));
    EXPECT_EQ(eq.settings().preset, saved.id);
    EXPECT_FALSE(eq.settings().modified);
    // Names are judged after trimming, so spaces alone are empty, and they are compared without
    // regard to case, so NIGHT collides with Night.
    EXPECT_EQ(eq.saveAsUserPreset(QStringLiteral("   ")).error, EqPresetError::nameEmpty);
    EXPECT_EQ(eq.saveAsUserPreset(QString(41, QLatin1Char('x'))).error, EqPresetError::nameTooLong);
    EXPECT_EQ(eq.saveAsUserPreset(QStringLiteral("NIGHT")).error, EqPresetError::nameTaken);
    // A preset does not collide with itself, so changing only the case of its name is allowed.
    EXPECT_TRUE(eq.renameUserPreset(saved.id, QStringLiteral("night")).ok());
    EXPECT_EQ(eq.renameUserPreset(QStringLiteral("rock"), QStringLiteral("x")).error,
              EqPresetError::builtIn);
    EXPECT_EQ(eq.deleteUserPreset(QStringLiteral("user_9")).error, EqPresetError::notFound);

    // Same clock: the next id steps past the taken one.
    EXPECT_EQ(eq.saveAsUserPreset(QStringLiteral("Second")).id, QStringLiteral("user_1001"));
    // Night, Second and these eight make ten, which is the limit.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(eq.saveAsUserPreset(QStringLiteral("p%1").arg(i)).ok());
    EXPECT_EQ(eq.saveAsUserPreset(QStringLiteral("eleventh")).error, EqPresetError::full);

    eq.setPreset(saved.id);
    eq.setBand(1, -3);
    // Overwriting puts the current settings, with the -3 in band 1, into the stored preset.
    EXPECT_TRUE(eq.overwriteUserPreset(saved.id).ok());
    EXPECT_EQ(eq.presetById(saved.id)->bands[1], -3.0);
    EXPECT_TRUE(eq.deleteUserPreset(saved.id).ok());
    // Deleting the preset in use falls back to flat instead of leaving an id that no longer
    // exists.
    EXPECT_EQ(eq.settings().preset, QStringLiteral("flat"));
    EXPECT_FALSE(eq.settings().modified);
    EXPECT_EQ(eq.userPresets().size(), 9);
}

// Each call below is given an id read from the list it replaces, while a range-for walks
// that list: what a caller naturally writes to clear or tidy the presets.
TEST_F(EqControllerTest, IdsReadFromThePresetListOutliveItsRewrites) {
    for (const char* name : {"Late night", "Drive", "Podcast"})
        ASSERT_TRUE(eq.saveAsUserPreset(QString::fromUtf8(name)).ok());
    // The preset saved last is the chosen one, so the deletions below also have to handle losing
    // it.
    ASSERT_EQ(eq.settings().preset, eq.userPresets().last().id);

    int renamed = 0;
    for (const EqPreset& preset : eq.userPresets()) {
        const EqPresetResult r =
            eq.renameUserPreset(preset.id, QStringLiteral("Renamed %1").arg(++renamed));
        // Both ids are read after the list has been rewritten, so the returned one and the one
        // still being walked must be intact.
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.id, preset.id);
    }
    for (const EqPreset& preset : eq.userPresets()) {
        const EqPresetResult r = eq.overwriteUserPreset(preset.id);
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.id, preset.id);
    }
    // Renaming went through the list in order, so this also shows that neither the renames nor the
    // overwrites moved an entry or lost its name.
    EXPECT_EQ(eq.userPresets().first().name, QStringLiteral("Renamed 1"));

    QStringList deleted;
    for (const EqPreset& preset : eq.userPresets()) {
        const EqPresetResult r = eq.deleteUserPreset(preset.id);
        EXPECT_TRUE(r.ok());
        // Taken from the result, whose id has to outlive the preset it belonged to.
        deleted << r.id;
    }
    // Each preset was visited exactly once although the list shrank during the loop.
    EXPECT_EQ(deleted, (QStringList{QStringLiteral("user_1000"), QStringLiteral("user_1001"),
                                    QStringLiteral("user_1002")}));
    EXPECT_TRUE(eq.userPresets().isEmpty());
    // The chosen preset went with them.
    EXPECT_EQ(eq.settings().preset, QStringLiteral("flat"));
}

}  // namespace
}  // namespace lumora::engine::test
