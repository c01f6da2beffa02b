#!/usr/bin/env python3
"""Lists (id, text) candidates for the string table from a Markdown document.

Finds a number of 3 to 5 digits followed closely by a double-quoted text, e.g. `string 123 "text"`,
`message 123 ("text"`, or a table cell `| 123 "text" |`. The output is a review aid only: every text
must be checked by hand before it enters a strings/*.tsv file.

Usage: quoted_strings.py FILE [--parts 1.101,7.102] [--tsv]
  --parts  limit the scan to the sections headed "# Part <n>:" given
  --tsv    print "id<TAB>text" with the table's escapes instead of the review listing
"""
import argparse
import re
import sys

CANDIDATE = re.compile(r'(?<![\d.])(\d{3,5})(?![\d.])[^"\n]{0,24}?"([^"\n]*)"')
PART_HEAD = re.compile(r'^# Part (\d+\.\d+):')
# Words that, between the number and the quote, show the number is not a string id.
NOT_AN_ID = re.compile(r'\b(byte|bytes|ms|x|bits?|offset|command|control|edit|button|combo|dialog|menu|template|check|list|static|toolbar|bitmap|icon)\b',
                       re.IGNORECASE)


def escape(text):
    # Quoted texts already write line feeds and backslashes as \n and \\, as the table does.
    return text.replace('\t', '\\t')


def scan(lines, parts):
    current = None
    for number, line in enumerate(lines, 1):
        head = PART_HEAD.match(line)
        if head:
            current = head.group(1)
        if parts and current not in parts:
            continue
        for match in CANDIDATE.finditer(line):
            between = line[match.end(1):match.start(2) - 1]
            if NOT_AN_ID.search(between):
                continue
            yield int(match.group(1)), match.group(2), number, current


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('file')
    parser.add_argument('--parts', default='')
    parser.add_argument('--tsv', action='store_true')
    args = parser.parse_args()
    parts = set(p for p in args.parts.split(',') if p)
    with open(args.file, encoding='utf-8') as f:
        found = sorted(scan(f.read().splitlines(), parts))
    texts = {}
    for ident, text, _, _ in found:
        texts.setdefault(ident, set()).add(text)
    seen = set()
    for ident, text, line, part in found:
        if args.tsv:
            if ident not in seen:
                print(f'{ident}\t{escape(text)}')
            seen.add(ident)
            continue
        flag = '  CONFLICT' if len(texts[ident]) > 1 else ''
        print(f'{ident}\t{text}\t(line {line}, Part {part}){flag}')


if __name__ == '__main__':
    sys.exit(main())
