// The start-up of two probes side by side, in pairs:
//
//   kvl_startup_pairs [pairs [A [B]]]
//
// (default 30 pairs of kvl_startup_program against kvl_startup_controls,
// programs beside this one). Each pair starts A and B once, in turn A B,
// then B A in the next pair, and takes for each the time from just before
// its start until its first paint (StartupStamp.h). One pair before them
// warms the caches and is not counted. Every pair is printed, then the
// medians, and the ratio A / B of each pair: its median, least and largest.
// The probes get a settings folder of their own, empty, as at the first
// start. Run it under Xvfb, both pinned to the same processors, e.g.
//
//   taskset -c 12,13 xvfb-run -a -s '-screen 0 1280x1024x24' build/bench/kvl_startup_pairs 40
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "StartupStamp.h"
#include "Timing.h"

extern char** environ;

int main(int argc, char** argv)
{
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 30;
    const std::string a = Sibling(argc > 2 ? argv[2] : "kvl_startup_program");
    const std::string b = Sibling(argc > 3 ? argv[3] : "kvl_startup_controls");
    if (pairs < 1) {
        std::fprintf(stderr, "usage: %s [pairs [A [B]]]\n", argv[0]);
        return 2;
    }
    char folder[] = "/tmp/kvl-startup-pairs-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("mkdtemp");
        return 1;
    }
    setenv("XDG_CONFIG_HOME", folder, 1);

    StartUntilFirstPaint(a, environ);
    StartUntilFirstPaint(b, environ);
    std::vector<double> aMs, bMs, ratios;
    std::printf("pair\tA_ms\tB_ms\tA/B\n");
    for (int i = 0; i < pairs; ++i) {
        double ta = 0, tb = 0;
        if (i % 2 == 0) {
            ta = StartUntilFirstPaint(a, environ);
            tb = StartUntilFirstPaint(b, environ);
        } else {
            tb = StartUntilFirstPaint(b, environ);
            ta = StartUntilFirstPaint(a, environ);
        }
        if (ta <= 0 || tb <= 0) {
            std::fprintf(stderr, "pair %d: a probe did not report its first paint\n", i);
            return 1;
        }
        aMs.push_back(ta);
        bMs.push_back(tb);
        ratios.push_back(ta / tb);
        std::printf("%d\t%.2f\t%.2f\t%.3f\n", i, ta, tb, ta / tb);
        std::fflush(stdout);
    }
    std::printf("A %s: median %.2f ms (%.2f-%.2f)\n", a.c_str(), Percentile(aMs, 0.5),
                Percentile(aMs, 0.0), Percentile(aMs, 1.0));
    std::printf("B %s: median %.2f ms (%.2f-%.2f)\n", b.c_str(), Percentile(bMs, 0.5),
                Percentile(bMs, 0.0), Percentile(bMs, 1.0));
    std::printf("A/B over %d pairs: median %.3f, %.3f-%.3f\n", pairs, Percentile(ratios, 0.5),
                Percentile(ratios, 0.0), Percentile(ratios, 1.0));
    return 0;
}
