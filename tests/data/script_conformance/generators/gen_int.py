#!/usr/bin/env python3
# Random integer expressions (+ - * div mod Max Min in Pascal; + - * % ?: and
# comparisons in JScript) over small values: gen_int.py SEED pas|js > file.
# Free Pascal and Node.js give the expected outputs (make_expected.sh).
import random, sys
random.seed(int(sys.argv[1]))
lang = sys.argv[2]
def expr(d):
    if d == 0 or random.random() < 0.25:
        k = random.random()
        if k < 0.5: return random.choice(['a', 'b', 'c', 'd'])
        v = random.randint(-50, 50)
        return str(v) if v >= 0 else '(%d)' % v
    op = random.choice(['+', '-', '*', 'div', 'mod', '+', '-'] if lang == 'pas' else ['+', '-', '*', '%', '+', '-', 'cmp', '?'])
    l, r = expr(d - 1), expr(d - 1)
    if op in ('div', 'mod', '%'):
        return '(%s %s nz(%s))' % (l, op, r)
    if op == 'cmp':
        return '(%s %s %s ? 1 : 0)' % (l, random.choice(['<', '<=', '>', '>=', '==', '!=']), r)
    if op == '?':
        return '(%s > %s ? %s : %s)' % (l, r, expr(d - 1), l)
    if lang == 'pas' and random.random() < 0.15:
        return '(%s %s %s)' % (random.choice(['Max(', 'Min(']) + l, ',', r + ')')
    return '(%s %s %s)' % (l, op, r)
lines = []
for i in range(300):
    lines.append(expr(4))
if lang == 'pas':
    print('var\n  a, b, c, d: int64;\n\nfunction nz(x: int64): int64;\nbegin\n  if x = 0 then Result := 7 else Result := x;\nend;\n\nfunction Clip(x: int64): int64;\nbegin\n  Result := x mod 1000003;\nend;\n\nbegin\n  a := 17; b := -5; c := 123; d := -1000;')
    for e in lines: print('  ShowMessage(Clip(%s));' % e.replace('Max(', 'Max(').replace(' , ', ', '))
    print('end.')
else:
    print('var a = 17, b = -5, c = 123, d = -1000;\nfunction nz(x) { return x == 0 ? 7 : x; }\nfunction clip(x) { return x % 1000003; }')
    for e in lines: print('ShowMessage(clip(%s));' % e)
