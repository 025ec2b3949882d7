// Writes the data export of a prepared scene (its number, 0 for the start
// settings, n for scene n) in the demonstration and model given, to stdout:
//   kvl_data_csv SCENE BINARY MODEL
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/Scenes.h"
#include "plot/DataExport.h"

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const int scene = std::atoi(argv[1]);
    if (scene < 0 || scene > kSceneCount)
        return 2;
    ParameterSet params = ParametersOf(
        scene == 0 ? kStartSettings : kScenes[static_cast<std::size_t>(scene - 1)].settings);
    params.glassModel = std::atoi(argv[3]);
    const std::string csv = DataCsv(params, std::atoi(argv[2]) != 0,
                                    [](const char* text) { return std::string(text); });
    return std::fwrite(csv.data(), 1, csv.size(), stdout) == csv.size() ? 0 : 1;
}
