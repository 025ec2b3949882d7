#include "model/Scenes.h"

#include "model/TextMarks.h"

const ControlSettings kStartSettings = {
    0, 2, "01010000", 0, 400, 500, false, 0, 600, 4,
};

const std::array<Scene, kSceneCount> kScenes = {{
    {TRANSLATABLE("Krátké vlákno: signál projde beze změny"),
     TRANSLATABLE("Binární signál po 1 m vlákna: zpoždění jsou zanedbatelná."),
     {1, 2, "01011001", 0, 1300, 1310, false, 0, 900, 4}},
    {TRANSLATABLE("Dlouhé vlákno: bity splývají"),
     TRANSLATABLE("Binární signál po tisících kilometrů: rozšířené pulzy se slévají."),
     {1, 2, "01011001", 900, 1300, 1310, false, 0, 900, 4}},
    {TRANSLATABLE("Úzké spektrum (laser) proti širokému (LED)"),
     TRANSLATABLE("Sinusovky v úzkém pásmu vlnových délek: součet se téměř nemění."),
     {0, 10, "01010000", 600, 1300, 1301, true, 0, 600, 4}},
    {TRANSLATABLE("Silně disperzní sklo"),
     TRANSLATABLE("Těžké flintové sklo SF10: největší rozdíl indexu lomu mezi vlnovými délkami."),
     {0, 5, "01010000", 400, 400, 700, false, 5, 600, 4}},
}};
