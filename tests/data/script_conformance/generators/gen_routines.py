#!/usr/bin/env python3
# Random PascalScript functions with value, var and const parameters that call
# each other and change globals: gen_routines.py SEED writes rt.pas. Free Pascal
# gives the expected output.
import random, sys
random.seed(int(sys.argv[1]))
G = ['g0', 'g1', 'g2']
def expr(names, d=2):
    if d == 0 or random.random() < 0.35:
        return random.choice(names) if random.random() < 0.7 else str(random.randint(-9, 9)).replace('-', '(-') + (')' if random.randint(0,0)==0 and False else '')
    op = random.choice(['+', '-', '*'])
    return '((%s %s %s) mod 997)' % (expr(names, d - 1), op, expr(names, d - 1))
def fix(e):  # parenthesise negative literals
    import re
    return re.sub(r'\(-(\d+)', r'(-\1)', e) if False else e
funcs = []
for fi in range(5):
    params = []
    for pi in range(random.randint(1, 3)):
        params.append((random.choice(['', 'var ', 'const ']), 'p%d' % pi, random.random() < 0.3 and fi % 2 == 0))
    funcs.append(('F%d' % fi, params))
def lit(v): return str(v) if v >= 0 else '(%d)' % v
def e2(names, d=2):
    if d == 0 or random.random() < 0.35:
        return random.choice(names) if random.random() < 0.7 else lit(random.randint(-9, 9))
    op = random.choice(['+', '-', '*'])
    return '((%s %s %s) mod 997)' % (e2(names, d - 1), op, e2(names, d - 1))
def body(fi, params):
    names = [p[1] for p in params] + ['loc'] + G
    out = ['  loc := %s;' % e2([p[1] for p in params] + G)]
    writable = [p[1] for p in params if p[0] != 'const '] + ['loc'] + G
    for _ in range(random.randint(2, 5)):
        k = random.random()
        if k < 0.6: out.append('  %s := %s;' % (random.choice(writable), e2(names)))
        elif k < 0.8 and fi > 0:
            callee, cparams = funcs[random.randrange(fi)]
            args = []
            for mode, pn, _ in cparams:
                args.append(random.choice(writable) if mode == 'var ' else e2(names, 1))
            out.append('  loc := loc + %s(%s) mod 997;' % (callee, ', '.join(args)) if False else '  %s(%s);' % (callee, ', '.join(args)))
        else: out.append('  ShowMessage(%s);' % e2(names))
    out.append('  Result := %s;' % e2(names))
    return out
with open('rt.pas', 'w') as f:
    f.write('var\n  g0, g1, g2, a, b: integer;\n\n')
    for fi, (name, params) in enumerate(funcs):
        plist = '; '.join('%s%s: integer' % (m, n) for m, n, _ in params)
        f.write('function %s(%s): integer;\nvar\n  loc: integer;\nbegin\n' % (name, plist))
        f.write('\n'.join(body(fi, params)) + '\nend;\n\n')
    f.write('begin\n  g0 := 5; g1 := -3; g2 := 11; a := 2; b := 7;\n')
    for _ in range(25):
        name, params = random.choice(funcs)
        args = []
        for mode, pn, _ in params:
            args.append(random.choice(G + ['a', 'b']) if mode == 'var ' else e2(G + ['a', 'b'], 1))
        tgt = random.choice(['a', 'b', 'g0'])
        if random.random() < 0.5: f.write('  %s := %s(%s);\n' % (tgt, name, ', '.join(args)))
        else: f.write('  %s(%s);\n' % (name, ', '.join(args)))
        f.write('  ShowMessage(IntToStr(a) + %s + IntToStr(b) + %s + IntToStr(g0) + %s + IntToStr(g1) + %s + IntToStr(g2));\n' % (("' '",) * 4))
    f.write('end.\n')
