/*
 * Pins down what the mobile audio calls answer on desktop, and how AudioRoute tidies a USB device
 * name and picks its highest sample rate.
 */
#include "audio/platform_clients/mobile_audio_clients.h"

#include <gtest/gtest.h>

namespace lumora::audio {
namespace {

TEST(MobileAudioClients, DesktopAnswersAreThoseOfAMissingHandler) {
    EXPECT_TRUE(mobile_clients::listUsbDevices().isEmpty());
    EXPECT_TRUE(mobile_clients::androidUsbOutput());
    EXPECT_FALSE(mobile_clients::fetchOtherPlayback());
    EXPECT_TRUE(mobile_clients::audioOutputs().isEmpty());
    EXPECT_FALSE(mobile_clients::audioRoute());
    EXPECT_FALSE(mobile_clients::showSystemOutputSwitcher());
    // Unlike the calls above, this one reports an error, which is read only after ok() is known to
    // be false.
    const auto permission = mobile_clients::requestUsbPermission(QStringLiteral("1"));
    ASSERT_FALSE(permission.ok());
    EXPECT_TRUE(permission.error().message.contains(QStringLiteral("Android-only")));
}

TEST(MobileAudioClients, CleanUsbName) {
    struct Case {
        const char* product;
        const char* manufacturer;
        const char* name;
    };
    // A maker already in the product is not repeated, blank products fall back to the maker, and
    // runs of spaces shrink to one. An all-capital "TOPPING" becomes "Topping", while "FiiO" and
    // the model "DX3 PRO" stay as they are.
    const Case cases[] = {
        {"USB-Audio - DragonFly Red", "AudioQuest", "AudioQuest DragonFly Red"},
        {"usb audio -  Hugo", "", "Hugo"},
        {"  ", "FIIO", "Fiio"},
        {"FiiO K5 Pro", "FiiO", "FiiO K5 Pro"},
        {"TOPPING   DX3 PRO", "TOPPING", "Topping DX3 PRO"},
        {"E1DA DAC", "", "E1DA DAC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AudioRoute::cleanUsbName(QString::fromUtf8(c.product),
                                           QString::fromUtf8(c.manufacturer)),
                  QString::fromUtf8(c.name))
            << c.product;
    AudioRoute route;
    EXPECT_FALSE(route.maxSampleRate());
    // Unsorted on purpose: the highest rate sits in the middle, so taking the first or last would
    // fail.
    route.sampleRates = {44100, 192000, 96000};
    EXPECT_EQ(route.maxSampleRate(), 192000);
}

}  // namespace
}  // namespace lumora::audio
