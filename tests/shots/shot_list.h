#pragma once

#include <QString>

#include <functional>
#include <vector>

class QObject;

namespace lumora {
class ServiceContainer;
}

namespace lumora::test {

struct DemoLibrary;

// One picture: a location to go to and, for overlays and sheets, what to open on top.
struct Shot {
    QString name;
    QString location;
    // Opens what the picture is of, once the page is shown; empty for a plain page.
    std::function<void(QObject* root, ServiceContainer& services)> open = {};
    // Undoes what open changed (a stored layout, the window's size) once the picture is
    // taken; empty when nothing needs undoing.
    std::function<void(QObject* root, ServiceContainer& services)> close = {};
};

// Every picture `make shots` takes, over the demo library. Views that add an overlay or
// a sheet add their shot here.
std::vector<Shot> shotList(const DemoLibrary& demo);

}  // namespace lumora::test
