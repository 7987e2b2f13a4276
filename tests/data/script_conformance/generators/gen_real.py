#!/usr/bin/env python3
# Random real expressions (+ - * / Abs Sqrt Max Min) over doubles, evaluated
# here in IEEE double as the engine does, printed by the general format rule:
# gen_real.py SEED pas|cpp|js|vbs writes real.<ext> and real.expected.
import random, sys, math
from gen_float import general
random.seed(int(sys.argv[1]))
V = {'a': 1.0850, 'b': -0.0037, 'c': 125.5, 'd': 3.0}
def expr(depth):
    if depth == 0 or random.random() < 0.2:
        if random.random() < 0.6:
            n = random.choice(list(V)); return n, V[n]
        v = round(random.uniform(0, 100), random.randint(0, 4))
        return repr(v), v
    k = random.random()
    if k < 0.12:
        t, v = expr(depth - 1); return 'Abs(%s)' % t, abs(v)
    if k < 0.2:
        t, v = expr(depth - 1); return 'Sqrt(Abs(%s))' % t, math.sqrt(abs(v))
    if k < 0.26:
        (t1, v1), (t2, v2) = expr(depth - 1), expr(depth - 1)
        f = random.choice(['Max', 'Min']); return '%s(%s, %s)' % (f, t1, t2), (max if f == 'Max' else min)(v1, v2)
    op = random.choice('+-*/')
    (t1, v1), (t2, v2) = expr(depth - 1), expr(depth - 1)
    if op == '/' and v2 == 0: op = '+'
    v = {'+': v1 + v2, '-': v1 - v2, '*': v1 * v2, '/': v1 / v2 if v2 else 0}[op]
    if abs(v) > 1e300: return t1, v1
    return '(%s %s %s)' % (t1, op, t2), v
lines = [expr(4) for _ in range(300)]
dialect = sys.argv[2]
with open('real.' + dialect, 'w') as f:
    if dialect == 'pas':
        f.write('var\n  a, b, c, d: double;\nbegin\n  a := 1.085; b := -0.0037; c := 125.5; d := 3.0;\n')
        for t, v in lines: f.write('  ShowMessage(%s);\n' % t)
        f.write('end.\n')
    elif dialect == 'cpp':
        f.write('double a = 1.085, b = -0.0037, c = 125.5, d = 3.0;\n{\n')
        for t, v in lines: f.write('  ShowMessage(%s);\n' % t)
        f.write('}\n')
    elif dialect == 'js':
        f.write('var a = 1.085, b = -0.0037, c = 125.5, d = 3.0;\n')
        for t, v in lines: f.write('ShowMessage(%s);\n' % t)
    else:
        f.write('Dim a As Double = 1.085, b As Double = -0.0037, c As Double = 125.5, d As Double = 3.0\n')
        for t, v in lines: f.write('ShowMessage(%s)\n' % t)
with open('real.expected', 'w') as f:
    for t, v in lines: f.write(general(v) + '\n')
