#pragma once

// What the benchmarks that run the application's services share: the services declared
// as a benchmark runs them, the generated library written into them, and the small
// helpers for waiting on the event loop and reading percentiles.

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace lumora {
class ServiceContainer;
}

namespace lumora::bench {

// The application's services with no audio output, settings held in memory and the
// data under dir, then the 100,000-track library written into their database. A library
// that cannot be written ends the program: no figure would mean anything.
void declareLargeLibraryApp(ServiceContainer& services, const QString& dir);

// Runs the event loop until done() holds; false after timeoutMs.
bool spinUntil(const std::function<bool()>& done, int timeoutMs = 120000);

// A benchmark program's one scene (a library and what reads it), shared by its
// benchmarks: made at first use, and let go by release() in main() while the application
// still exists. A scene with a private constructor names this class its friend.
template <class Scene>
class SceneSlot {
public:
    static Scene& instance() {
        if (!slot())
            slot().reset(new Scene);
        return *slot();
    }
    static void release() { slot().reset(); }

private:
    static std::unique_ptr<Scene>& slot() {
        static std::unique_ptr<Scene> scene;
        return scene;
    }
};

// The value below which the share p (0..1) of values lies; -1 for no values.
double percentile(std::vector<double> values, double p);

}  // namespace lumora::bench
