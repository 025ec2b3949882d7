// Writes the data export of a prepared scene (its number, 0 for the start
// settings, n for scene n) in the demonstration and model given, as CSV to
// stdout and, when a file is named, as a workbook into that file:
//   kvl_data_csv SCENE BINARY MODEL [WORKBOOK]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/Scenes.h"
#include "plot/DataExport.h"
#include "plot/DataWorkbook.h"
#include "tests/common/DemoOf.h"

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5)
        return 2;
    const int scene = std::atoi(argv[1]);
    if (scene < 0 || scene > kSceneCount)
        return 2;
    ParameterSet params = ParametersOf(
        scene == 0 ? kStartSettings : kScenes[static_cast<std::size_t>(scene - 1)].settings);
    params.glassModel = std::atoi(argv[3]);
    const auto same = [](const char* text) { return std::string(text); };
    const bool binary = std::atoi(argv[2]) != 0;
    if (argc == 5 && !WriteDataWorkbook(argv[4], ExportTableOf(params, DemoOf(binary), same), same))
        return 1;
    const std::string csv = DataCsv(params, DemoOf(binary), same);
    return std::fwrite(csv.data(), 1, csv.size(), stdout) == csv.size() ? 0 : 1;
}
