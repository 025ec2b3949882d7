// Writes the optical link's exports for the settings given as key=value
// pairs: the CSV and the workbook into the files named.
//   kvl_link_export CSV WORKBOOK [KEY=VALUE...]
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "model/LinkSettingsText.h"
#include "plot/DataWorkbook.h"
#include "plot/LinkExport.h"

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const LinkSettingsReading reading =
        ReadLinkSettings(std::vector<std::string>(argv + 3, argv + argc));
    for (const std::string& problem : reading.problems)
        std::fprintf(stderr, "%s\n", problem.c_str());
    if (!reading.problems.empty())
        return 2;
    const LinkResult result = SimulateLink(reading.settings);
    const auto same = [](const char* text) { return std::string(text); };
    const std::string csv = LinkCsv(result, same);
    std::ofstream out(argv[1], std::ios::binary);
    out << csv;
    if (!out)
        return 1;
    return WriteDataWorkbook(argv[2], LinkExportTable(result, same), same) ? 0 : 1;
}
