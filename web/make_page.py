#!/usr/bin/env python3
"""Puts the web page together into one self-contained HTML file: the page
(web/page.html, page.css, page.js and page-early.js, which runs
in the page's head), the core's module (JavaScript with the
WebAssembly inside), the program's texts and key tables (Czech, as the
core's kvl_page_tables prints them) and the English catalogue (po/en.po)."""
import argparse
import html
import json
import re


def c_strings(text):
    """The value of consecutive C string literals."""
    out = []
    for literal in re.findall(r'"((?:[^"\\]|\\.)*)"', text):
        out.append(bytes(literal, 'utf-8').decode('unicode_escape').encode('latin-1').decode('utf-8'))
    return ''.join(out)


def with_keys(page, menu_keys):
    """The page with the keys of its menu items written in, from the core's
    table (@KEYS(kName)@ the keys as the key list writes them, "Ctrl+R";
    @ARIA_KEYS(kName)@ as aria-keyshortcuts names them, "Control+R")."""
    def keys(match):
        name = match.group(2)
        if name not in menu_keys:
            raise SystemExit(f'page.html: no keys for {name} in the core\'s table')
        text = menu_keys[name]
        return text.replace('Ctrl+', 'Control+') if match.group(1) else text
    return re.sub(r'@(ARIA_)?KEYS\((k\w+)\)@', keys, page)


def with_demonstrations(page, demonstrations):
    """The page with the mode's items written in at @DEMONSTRATIONS@, one
    radio button per demonstration of the core's table, in its order, the
    item's value its mode (the text kModeBinary: the item modeBinary)."""
    def item(mode, name):
        return (f'<label><input type="radio" name="mode" id="{name[1].lower() + name[2:]}" value="{mode}">'
                f' <span data-text="{name}"></span></label>')
    match = re.search(r'^([ \t]*)@DEMONSTRATIONS@', page, re.M)
    if not match or not demonstrations:
        raise SystemExit('page.html: no place for the demonstrations, or none in the core\'s table')
    items = ('\n' + match.group(1)).join(item(mode, name) for mode, name in enumerate(demonstrations))
    return page.replace('@DEMONSTRATIONS@', items)


def with_menus(page, menus, menu_keys, texts):
    """The page with its menus written in at @MENUS@, from the core's menu
    table (model/MenuTable.h) as the window's menus are made from it: each
    menu a <details> of its items in their order, a command a button, a check
    item a check box, a submenu a group of radio buttons under its title, a
    language's item named in its language. An item with keys in the core's
    table shows them (data-keys); the scenes are added by the script."""
    def keys(name):
        return f' data-keys="@KEYS({name})@"' if name in menu_keys else ''

    def items(entries, indent):
        lines = []
        for item in entries:
            kind, name, element = item['kind'], item['text'], item['id']
            if kind == 'command' or (kind == 'check' and item['button']):
                lines.append(f'{indent}<button id="{element}" data-text="{name}"{keys(name)}></button>')
            elif kind == 'check':
                lines.append(f'{indent}<label{keys(name)}><input type="checkbox" id="{element}">'
                             f' <span data-text="{name}"></span></label>')
            elif kind == 'radio':
                label = (f'<span lang="{item["language"]}">{html.escape(texts[name], quote=False)}</span>'
                         if item['language'] else f'<span data-text="{name}"></span>')
                lines.append(f'{indent}<label{keys(name)}><input type="radio" name="{item["group"]}"'
                             f' id="{element}" value="{item["value"]}"> {label}</label>')
            elif kind == 'submenu':
                lines.append(f'{indent}<fieldset><legend data-text="{name}"></legend>')
                lines += items(item['items'], indent + '  ')
                lines.append(f'{indent}</fieldset>')
            elif kind != 'scenes':
                raise SystemExit(f'the core\'s menu table: no page element for a {kind} item')
        return lines

    match = re.search(r'^([ \t]*)@MENUS@\n', page, re.M)
    if not match or not menus:
        raise SystemExit('page.html: no place for the menus, or none in the core\'s table')
    indent = match.group(1)
    lines = []
    for menu in menus:
        items_id = f' id="{menu["itemsId"]}"' if menu['itemsId'] else ''
        lines.append(f'{indent}<details class="menu"><summary data-text="{menu["title"]}"></summary>'
                     f'<div class="items"{items_id}>')
        lines += items(menu['items'], indent + '  ')
        lines.append(f'{indent}</div></details>')
    return page[:match.start()] + ''.join(line + '\n' for line in lines) + page[match.end():]


def catalogue(path):
    """A PO file's translations: msgid -> msgstr, the texts with a count
    (msgid -> the msgstr[i] in order) and the rule of its Plural-Forms header
    (a C expression of n giving the form's index). No contexts."""
    pairs, plurals = {}, {}
    entries, entry, key = [], {}, None
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n') + ['']
    for line in lines:
        line = line.strip()
        match = re.match(r'(msgid_plural|msgid|msgstr(?:\[\d+\])?) (".*")$', line)
        if match:
            key = match.group(1)
            if key == 'msgid':
                entries.append(entry)
                entry = {}
            entry[key] = c_strings(match.group(2))
        elif line.startswith('"') and key:
            entry[key] += c_strings(line)
        elif not line:
            key = None
    entries.append(entry)
    rule = None
    for entry in entries:
        msgid = entry.get('msgid')
        if msgid is None:
            continue
        if msgid == '':
            header = re.search(r'^Plural-Forms:.*?plural=([^;\n]*);?', entry.get('msgstr', ''), re.M)
            if header:
                rule = header.group(1).strip()
        elif 'msgid_plural' in entry:
            forms = [entry[k] for k in sorted((k for k in entry if k.startswith('msgstr[')),
                                              key=lambda k: int(k[7:-1]))]
            if all(forms):
                plurals[msgid] = forms
        elif entry.get('msgstr'):
            pairs[msgid] = entry['msgstr']
    # The rule becomes a JavaScript function in the page: only the count,
    # numbers and C's operators.
    if rule is not None and not re.fullmatch(r'[n0-9\s()!=<>&|?:%+*/-]+', rule):
        raise SystemExit(f'{path}: a plural rule the page cannot take: {rule}')
    if plurals and rule is None:
        raise SystemExit(f'{path}: texts with a count but no Plural-Forms')
    return pairs, plurals, rule


def with_texts(page, texts):
    """The page with its Czech texts written into the elements that name them
    (data-text), as the script writes them: laid out with its texts before
    the script runs, nothing moves when it does."""
    def fill(match):
        tag, attributes, name = match.group(1), match.group(2), match.group(3)
        text = re.sub(r'&(.)', r'\1', texts[name])
        if tag != 'button':
            text = re.sub(r'…$', '', text)
        return f'<{tag}{attributes}>{html.escape(text, quote=False)}</{tag}>'
    return re.sub(r'<(span|label|legend|h1|button|summary)(\s[^>]*?data-text="(k\w+)"[^>]*)></\1>', fill, page)


def script_safe(text):
    """Text that may stand inside a <script> element."""
    return text.replace('</', '<\\/').replace('<!--', '<\\!--')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--module', required=True)
    parser.add_argument('--catalogue', required=True)
    parser.add_argument('--tables', required=True,
                        help='the JSON of the core\'s texts and key tables (kvl_page_tables)')
    parser.add_argument('--version', required=True)
    parser.add_argument('--output', required=True)
    args = parser.parse_args()
    here = __file__.rsplit('/', 1)[0]
    with open(f'{here}/page.html', encoding='utf-8') as f:
        page = f.read()
    with open(f'{here}/page.css', encoding='utf-8') as f:
        css = f.read()
    with open(f'{here}/page.js', encoding='utf-8') as f:
        js = f.read()
    with open(f'{here}/page-early.js', encoding='utf-8') as f:
        early = f.read()
    # The optical link's view (its own script and style).
    with open(f'{here}/link.js', encoding='utf-8') as f:
        link_js = f.read()
    with open(f'{here}/link.css', encoding='utf-8') as f:
        link_css = f.read()
    with open(args.module, encoding='utf-8') as f:
        module = f.read()
    with open(args.tables, encoding='utf-8') as f:
        tables = json.load(f)
    english, english_plurals, plural_rule = catalogue(args.catalogue)
    data = {'version': args.version, 'texts': tables['texts'],
            'english': english, 'englishPlurals': english_plurals, 'englishPluralRule': plural_rule,
            'otherKeys': tables['otherKeys']}
    page = with_demonstrations(page, tables['demonstrations'])
    page = with_menus(page, tables['menus'], tables['menuKeys'], tables['texts'])
    # Every text the page names must be one of the program's: a text removed
    # or renamed in the sources fails the build, not the page in use.
    named = set(re.findall(r"\btr\('(k\w+)'\)", js))
    named |= set(re.findall(r'data-(?:text|label)="(k\w+)"', page))
    missing = sorted(named - set(data['texts']))
    if missing:
        raise SystemExit('page texts not among the program\'s texts: ' + ', '.join(missing))
    page = with_keys(page, tables['menuKeys'])
    page = with_texts(page, data['texts'])
    page = page.replace('/*CSS*/', css + '\n' + link_css)
    page = page.replace('/*DATA*/', 'const KVL_DATA = ' + script_safe(json.dumps(data, ensure_ascii=False)) + ';')
    # The early script's demonstrations with the formula picture, by their
    # links' "demo=" values.
    if '@FORMULA_DEMOS@' not in early:
        raise SystemExit('page-early.js: no place for the demonstrations with the formula picture')
    early = early.replace('@FORMULA_DEMOS@', json.dumps(tables['formulaDemonstrations']))
    page = page.replace('/*EARLY*/', script_safe(early))
    page = page.replace('/*MODULE*/', script_safe(module))
    page = page.replace('/*PAGE*/', script_safe(link_js + '\n' + js))
    page = page.replace('@VERSION@', args.version)
    # The formula picture's height (a Windows bitmap's header), for its room
    # below a narrow drawing before the script has drawn it there.
    with open(f'{here}/../res/formula.bmp', 'rb') as f:
        header = f.read(26)
    page = page.replace('@FORMULA_HEIGHT@', str(abs(int.from_bytes(header[22:26], 'little', signed=True))))
    with open(args.output, 'w', encoding='utf-8') as f:
        f.write(page)


if __name__ == '__main__':
    main()
