// The optical link's settings as "key=value" pairs: the arguments of
// kvl-lab-report and the page's address. Reading is safe for any text:
// an unknown key or a bad value is reported and leaves that setting as it
// was; the result is always clamped (ClampedLinkSettings). docs/lab.md lists
// the keys, their values and units.
//
//   pattern  prbs7 | bits | pulse        code    nrz | rz
//   bits     8..32 of '0' and '1'        rate    Gb/s       t0      ps
//   source   laser | dfb | fp | led      width   nm (rms)   chirp   C
//   lambda   nm                          fibre   g652 | g655 | dcf | glass
//   glass    row of the glass table, 0..5
//   length   km   dcf  km (the compensating span)
//   launch   dBm  sensitivity  dBm
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/Link.h"

struct LinkSettingsReading {
    LinkSettings settings;              // as clamped
    std::vector<std::string> problems;  // one English sentence per bad pair; empty when all good
};

// The pairs applied in order to `start` (a later pair of the same key wins).
LinkSettingsReading ReadLinkSettings(const std::vector<std::string>& pairs,
                                     const LinkSettings& start = LinkSettings{});
// The same from one text of pairs split at `separator` (the address's '&');
// empty pieces are skipped. Texts longer than kMaxLinkSettingsText are not read.
constexpr std::size_t kMaxLinkSettingsText = 4096;
LinkSettingsReading ReadLinkSettingsText(std::string_view text, char separator = '&',
                                         const LinkSettings& start = LinkSettings{});

// Every setting as (key, value), in the order of the table above, numbers
// with '.' in every locale and as many digits as read back the same double.
std::vector<std::pair<std::string, std::string>> LinkSettingsPairs(const LinkSettings& settings);
// The same joined: "pattern=prbs7&bits=10110010&...".
std::string LinkSettingsText(const LinkSettings& settings, char separator = '&');

// The keys, in that order.
const std::vector<std::string>& LinkSettingKeys();
