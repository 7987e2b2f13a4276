#!/usr/bin/env python3
# Random values through FormatFloat and Format %.Nf, the expected text from the
# fixed decimals rule (15 significant digits first, then half away from zero):
# gen_fixed.py SEED writes fixed.pas and fixed.expected.
import random, decimal, sys
from decimal import Decimal, ROUND_HALF_UP
random.seed(int(sys.argv[1]))
def fixed(x, n, group=False):
    d = Decimal('%.14e' % x)
    q = d.quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP)
    if q == 0: q = abs(q)
    t = format(q, 'f')
    if group:
        neg = t.startswith('-'); t = t.lstrip('-')
        ip, _, fp = t.partition('.')
        ip = format(int(ip), ',')
        t = ('-' if neg else '') + ip + ('.' + fp if fp else '')
    return t
vals = []
for i in range(500):
    k = random.random()
    if k < 0.4: x = random.randint(-10**7, 10**7) / 10 ** random.randint(2, 6)  # decimal ties
    elif k < 0.6: x = random.randint(-10**5, 10**5) / 1000 + random.choice([0.0005, 0.005, 0.00005, -0.0005])
    elif k < 0.8: x = random.uniform(-1e6, 1e6)
    else: x = random.uniform(0, 2)
    vals.append(x)
pics = [('0.00', 2, False), ('0.0000', 4, False), ('0.00000', 5, False), ('#,##0.00', 2, True), ('0', 0, False), ('0.000', 3, False)]
with open('fixed.pas', 'w') as f, open('fixed.expected', 'w') as e:
    f.write('var\n  x: double;\nbegin\n')
    for x in vals:
        pic, n, g = random.choice(pics)
        f.write('  x := %s;\n  ShowMessage(FormatFloat(\'%s\', x));\n' % (repr(x).replace('e','E'), pic))
        e.write(fixed(x, n, g) + '\n')
        n = random.randint(0, 6)
        f.write('  ShowMessage(Format(\'%%.%df\', [x]));\n' % n)
        e.write(fixed(x, n) + '\n')
    f.write('end.\n')
