#include "core/merged_reruns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumora {
namespace {

// Each case is a script of what happens, one character a step:
//   r  a request            f  the run out ends (finished())
//   -  from now on a start cannot begin a run (its inputs are not there)
//   +  from now on it can   !  from now on a run ends inside its start (an answer at once)
// and what follows: how often a start was called and how often it began a run, what each
// finished() answered, and whether a run is out or asked for at the end. A request made
// while the run out is told of its end (by a listener of the answer, before finished())
// is one made while it runs.
TEST(MergedReruns, OneRunAtATimeWithTheRequestsMadeMeanwhileMergedIntoOneMore) {
    const struct Case {
        const char* name;
        const char* script;
        int tried;
        int begun;
        std::vector<bool> finishedSaid;
        bool running;
        bool pending;
    } cases[] = {
        {"a first request begins a run", "r", 1, 1, {}, true, false},
        {"requests while a run is out wait for it", "rrrrr", 1, 1, {}, true, true},
        {"they make one more run once it ends", "rrrrrf", 2, 2, {true}, true, false},
        {"and nothing after that", "rrrrrff", 2, 2, {true, false}, false, false},
        {"a request during the last run makes one more", "rrfrf", 3, 3, {true, true}, true,
         false},
        {"a request once all ended begins at once", "rfr", 2, 2, {false}, true, false},
        {"a start that cannot begin leaves nothing out", "-rr", 2, 0, {}, false, false},
        {"and the next request tries again", "-r+r", 2, 1, {}, true, false},
        {"a merged run that cannot begin waits for a request", "rr-f", 2, 1, {true}, false,
         false},
        {"which begins it once it can", "rr-f+r", 3, 2, {true}, true, false},
        {"runs that end inside their start are one each", "!rrr", 3, 3, {false, false, false},
         false, false},
        {"an end with nothing out changes nothing", "f", 0, 0, {false}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int tried = 0;
        int begun = 0;
        bool canBegin = true;
        bool endAtOnce = false;
        std::vector<bool> finishedSaid;
        MergedReruns* self = nullptr;
        MergedReruns runs([&] {
            ++tried;
            if (!canBegin)
                return false;
            ++begun;
            if (endAtOnce)
                finishedSaid.push_back(self->finished());
            return true;
        });
        self = &runs;
        for (const char step : std::string(c.script)) {
            switch (step) {
                case 'r':
                    runs.request();
                    break;
                case 'f':
                    finishedSaid.push_back(runs.finished());
                    break;
                case '-':
                    canBegin = false;
                    break;
                case '+':
                    canBegin = true;
                    break;
                case '!':
                    endAtOnce = true;
                    break;
                default:
                    FAIL() << "unknown step " << step;
            }
        }
        EXPECT_EQ(finishedSaid, c.finishedSaid);
        EXPECT_EQ(tried, c.tried);
        EXPECT_EQ(begun, c.begun);
        EXPECT_EQ(runs.running(), c.running);
        EXPECT_EQ(runs.pending(), c.pending);
    }
}

}  // namespace
}  // namespace lumora
