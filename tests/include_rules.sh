#!/bin/sh
# The folders are libraries that depend one way: model/ <- plot/ <- gui/ <-
# app/, and web/ on model/ and plot/. This reads every include line of
# model/, plot/ and web/ (inside #if too) and fails on one that takes a
# toolkit header (<wx/...>, GTK, GDK) or a file of a folder above: model/
# includes nothing from plot/, gui/, app/ or web/; plot/ nothing from gui/,
# app/ or web/; web/ nothing from gui/ or app/. A quoted include is looked up
# as the compiler does, beside the file first, then from the source root, so
# "../gui/X.h" counts as gui/.
#
#   tests/include_rules.sh [SOURCE_ROOT]   check the tree (default: this one)
#   tests/include_rules.sh --self-test     plant each kind of fault in a
#                                          scratch tree and see it reported
set -eu

check() {
    root=$(cd "$1" && pwd -P)
    faults=0
    for folder in model plot web; do
        case $folder in
        model) above="plot gui app web" ;;
        plot) above="gui app web" ;;
        web) above="gui app" ;;
        esac
        [ -d "$root/$folder" ] || continue
        for file in $(find "$root/$folder" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.inc' \) | sort); do
            dir=$(dirname "$file")
            rel=${file#"$root"/}
            # "N:<name>" or "N:"name"" for each include line.
            grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$file" |
                sed -E 's/^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]*)[>"].*/\1 \2 \3/' \
                >"$scratch/lines" || true
            while read -r line kind name; do
                case $name in
                wx/* | wx.h | gtk/* | gdk/* | gdk-pixbuf/* | glib.h | glib/*)
                    echo "$rel:$line: includes the toolkit's <$name>"
                    faults=$((faults + 1))
                    continue
                    ;;
                esac
                [ "$kind" = '"' ] || continue
                if [ -e "$dir/$name" ]; then
                    target=$(cd "$(dirname "$dir/$name")" && pwd -P)/$(basename "$name")
                elif [ -e "$root/$name" ]; then
                    target=$(cd "$(dirname "$root/$name")" && pwd -P)/$(basename "$name")
                else
                    continue # a generated or system file: no folder of the tree
                fi
                case $target in
                "$root"/*) ;;
                *) continue ;;
                esac
                top=${target#"$root"/}
                top=${top%%/*}
                for forbidden in $above; do
                    if [ "$top" = "$forbidden" ]; then
                        echo "$rel:$line: includes $name from $forbidden/, a folder that depends on $folder/"
                        faults=$((faults + 1))
                    fi
                done
            done <"$scratch/lines"
        done
    done
    [ "$faults" -eq 0 ]
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/include_rules.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

if [ "${1:-}" != "--self-test" ]; then
    check "${1:-$(dirname "$0")/..}"
    exit
fi

# A clean tree passes; each planted fault alone fails and is named.
tree=$scratch/tree
plant() {
    rm -rf "$tree"
    mkdir -p "$tree/model" "$tree/plot" "$tree/gui" "$tree/app" "$tree/web"
    printf '#pragma once\n' >"$tree/model/Core.h"
    printf '#pragma once\n' >"$tree/plot/Scene.h"
    printf '#pragma once\n' >"$tree/gui/Frame.h"
    printf '#pragma once\n' >"$tree/app/Handlers.h"
    printf '#pragma once\n' >"$tree/web/Page.h"
    printf '#include "Core.h"\n#include <vector>\n#include "model/Core.h"\n' >"$tree/model/Core.cpp"
    printf '#include "model/Core.h"\n#include "Scene.h"\n#include "generated.inc"\n' >"$tree/plot/Scene.cpp"
    printf '#include "model/Core.h"\n#include "plot/Scene.h"\n#include "Page.h"\n' >"$tree/web/Page.cpp"
    if [ $# -gt 0 ]; then
        printf '%b\n' "$2" >>"$tree/$1"
    fi
}
failures=0
plant
if ! check "$tree" >"$scratch/out"; then
    echo "a clean tree was refused:"
    cat "$scratch/out"
    failures=$((failures + 1))
fi
# file, include line, what the report must name
while IFS='|' read -r where include expected; do
    plant "$where" "$include"
    if check "$tree" >"$scratch/out"; then
        echo "not found: $include in $where"
        failures=$((failures + 1))
    elif ! grep -qF "$expected" "$scratch/out"; then
        echo "misreported: $include in $where:"
        cat "$scratch/out"
        failures=$((failures + 1))
    fi
done <<'EOF'
model/Core.cpp|#include <wx/window.h>|model/Core.cpp:4: includes the toolkit's <wx/window.h>
model/Core.h|#  include <wx/dc.h>|model/Core.h:2: includes the toolkit's <wx/dc.h>
plot/Scene.cpp|#if KVL_CAIRO\n#include <wx/dcclient.h>\n#endif|plot/Scene.cpp:5: includes the toolkit's <wx/dcclient.h>
plot/Scene.h|#include <gtk/gtk.h>|plot/Scene.h:2: includes the toolkit's <gtk/gtk.h>
plot/Scene.cpp|#include "wx/pen.h"|includes the toolkit's <wx/pen.h>
model/Core.cpp|#include "plot/Scene.h"|from plot/
model/Core.cpp|#include "gui/Frame.h"|from gui/
model/Core.cpp|#include "app/Handlers.h"|from app/
model/Core.h|#include "../plot/Scene.h"|model/Core.h:2: includes ../plot/Scene.h from plot/
model/Core.cpp|#include "web/Page.h"|from web/
plot/Scene.cpp|#include "gui/Frame.h"|plot/Scene.cpp:4: includes gui/Frame.h from gui/
plot/Scene.h|#include "../app/Handlers.h"|from app/
plot/Scene.cpp|#include "web/Page.h"|from web/
web/Page.cpp|#include <wx/string.h>|web/Page.cpp:4: includes the toolkit's <wx/string.h>
web/Page.cpp|#include "gui/Frame.h"|from gui/
web/Page.h|#include "../app/Handlers.h"|web/Page.h:2: includes ../app/Handlers.h from app/
EOF
exit "$failures"
