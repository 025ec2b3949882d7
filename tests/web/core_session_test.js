// The page's core under node: its state is a PageSession's, so two sessions
// keep their own language, catalogue and reference (the optical link's view
// too writes in the language of the session given to it); and the rows it gives
// are the rows the update's displays are named by.
//   node --no-experimental-fetch tests/web/core_session_test.js build-web/web/kvl_web.js
'use strict';
const path = require('path');

let failures = 0;
function check(condition, what) {
  console.log((condition ? 'ok   ' : 'FAIL ') + what);
  if (!condition) failures += 1;
}

(async () => {
  const KvlCore = require(path.resolve(process.argv[2]));
  const module = await KvlCore();
  const czech = new module.PageSession();
  const english = new module.PageSession();
  for (const session of [czech, english]) session.setTranslation('Zavřít', 'Close');
  english.setEnglish(true);
  check(english.tr('Zavřít') === 'Close' && czech.tr('Zavřít') === 'Zavřít',
    'each session speaks its own language (' + english.tr('Zavřít') + ', ' + czech.tr('Zavřít') + ')');

  // The optical link's view writes in the language of the session it is
  // given, not in that of the session made last.
  for (const session of [czech, english]) session.setTranslation('Optická trasa', 'Optical link');
  const titles = [czech, english].map((session) => module.linkTexts(session).title);
  check(titles[0] === 'Optická trasa' && titles[1] === 'Optical link',
    'the link view in each session\'s language (' + titles.join(', ') + ')');
  const lessons = [czech, english].map((session) => module.linkLessons(session).length);
  check(lessons[0] > 0 && lessons[0] === lessons[1], 'its lessons in either session');

  const start = czech.startSituation();
  const binary = Object.assign({}, start, { mode: 1 });
  czech.keepReference(binary);
  check(czech.hasReference() && !english.hasReference(), 'a reference kept in one session is not the other\'s');
  check(czech.referenceLegend(binary) !== '' && english.referenceLegend(binary) === '',
    'only the session with the reference writes its legend');
  czech.clearReference();
  check(!czech.hasReference(), 'the reference let go');

  const ranges = czech.ranges();
  const result = czech.update(binary, 989, 319);
  const names = ranges.rows.map((row) => row.name);
  check(names.length === 7 && names.every((name) => typeof result.displays[name] === 'string' && result.displays[name] !== ''),
    'a display text for each of the core\'s rows: ' + names.join(', '));
  check(Object.keys(result.displays).length === names.length, 'no display beside the rows');
  check(names.every((name) => name in start), 'each row is a field of the situation');
  const enabledOnlyInBinary = ranges.rows.filter((row) => row.binaryOnly).map((row) => row.name).sort();
  check(JSON.stringify(enabledOnlyInBinary) === '["graphScale","pulse"]', 'only the binary signal enables ' + enabledOnlyInBinary);
  const fibre = ranges.rows.find((row) => row.name === 'fibre');
  check(fibre.minimum === 0 && fibre.maximum === 951 && fibre.slider && fibre.label === 'kFibreLength',
    'the fibre row: ' + JSON.stringify(fibre));
  check(!ranges.rows.find((row) => row.name === 'material').slider, 'the glass is a choice, not a slider');
  process.exit(failures ? 1 : 0);
})().catch((error) => { console.error(error); process.exit(1); });
