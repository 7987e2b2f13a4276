#!/usr/bin/env python3
# Random structured programs (if, for, while, repeat, case, break, continue) over
# integers, written in all four dialects: gen_control.py SEED writes cf.pas, cf.js,
# cf.cpp and cf.vbs. Free Pascal and Node.js give the expected output.
import random, sys
random.seed(int(sys.argv[1]))
VARS = ['v0', 'v1', 'v2', 'v3']
def expr(d=2):
    if d == 0 or random.random() < 0.3:
        return ('var', random.choice(VARS)) if random.random() < 0.6 else ('num', random.randint(-20, 20))
    op = random.choice(['+', '-', '*', 'mod'])
    if op == 'mod': return ('mod', expr(d - 1), random.choice([3, 7, -5, 11]))
    return ('bin', op, expr(d - 1), expr(d - 1))
def cond(d=1):
    if d > 0 and random.random() < 0.3:
        return ('logic', random.choice(['and', 'or']), cond(d - 1), cond(d - 1))
    if random.random() < 0.1: return ('not', cond(0))
    return ('cmp', random.choice(['<', '<=', '>', '>=', '=', '<>']), expr(1), expr(1))
counter = [0]
def stmts(depth, inloop, n=None):
    n = n if n is not None else random.randint(1, 4)
    return [stmt(depth, inloop) for _ in range(n)]
def stmt(depth, inloop):
    k = random.random()
    if depth >= 3: k = k * 0.45
    if k < 0.25: return ('assign', random.choice(VARS), expr())
    if k < 0.35: return ('print', expr())
    if k < 0.45 and inloop: return ('if', cond(), [random.choice([('break',), ('continue',)])], [])
    if k < 0.6: return ('if', cond(), stmts(depth + 1, inloop), stmts(depth + 1, inloop) if random.random() < 0.5 else [])
    if k < 0.72:
        lv = 'i%d' % depth
        return ('for', lv, random.randint(-2, 2), random.randint(-1, 5), stmts(depth + 1, True))
    if k < 0.82:
        counter[0] += 1; c = 'w%d' % depth
        return ('while', c, random.randint(0, 5), stmts(depth + 1, True))
    if k < 0.9:
        c = 'r%d' % depth
        return ('repeat', c, random.randint(1, 4), stmts(depth + 1, True))
    labels = random.sample(range(-3, 6), random.randint(1, 3))
    return ('case', expr(1), [(l, stmts(depth + 1, False, random.randint(1, 2))) for l in labels], stmts(depth + 1, False, 1) if random.random() < 0.6 else None)
prog = stmts(0, False, 12)
# ---------- emitters
def e_pas(e):
    t = e[0]
    if t == 'var': return e[1]
    if t == 'num': return str(e[1]) if e[1] >= 0 else '(%d)' % e[1]
    if t == 'mod': return '(%s mod %d)' % (e_pas(e[1]), e[2])
    return '(%s %s %s)' % (e_pas(e[2]), e[1], e_pas(e[3]))
def c_pas(c):
    t = c[0]
    if t == 'logic': return '(%s %s %s)' % (c_pas(c[2]), c[1], c_pas(c[3]))
    if t == 'not': return '(not %s)' % c_pas(c[1])
    return '(%s %s %s)' % (e_pas(c[2]), c[1], e_pas(c[3]))
def e_c(e):
    t = e[0]
    if t == 'var': return e[1]
    if t == 'num': return str(e[1]) if e[1] >= 0 else '(%d)' % e[1]
    if t == 'mod': return '(%s %% %d)' % (e_c(e[1]), e[2])
    return '(%s %s %s)' % (e_c(e[2]), e[1], e_c(e[3]))
def c_c(c):
    t = c[0]
    if t == 'logic': return '(%s %s %s)' % (c_c(c[2]), '&&' if c[1] == 'and' else '||', c_c(c[3]))
    if t == 'not': return '(!%s)' % c_c(c[1])
    return '(%s %s %s)' % (e_c(c[2]), {'=': '==', '<>': '!='}.get(c[1], c[1]), e_c(c[3]))
def e_b(e):
    t = e[0]
    if t == 'var': return e[1]
    if t == 'num': return str(e[1]) if e[1] >= 0 else '(%d)' % e[1]
    if t == 'mod': return '(%s Mod %d)' % (e_b(e[1]), e[2])
    return '(%s %s %s)' % (e_b(e[2]), e[1], e_b(e[3]))
def c_b(c):
    t = c[0]
    if t == 'logic': return '(%s %s %s)' % (c_b(c[2]), 'AndAlso' if c[1] == 'and' else 'OrElse', c_b(c[3]))
    if t == 'not': return '(Not %s)' % c_b(c[1])
    return '(%s %s %s)' % (e_b(c[2]), c[1], e_b(c[3]))
def clampP(v, e): return '%s := %s mod 1000;' % (v, e)
def pas(ss, ind, loopkinds):
    out = []
    for s in ss:
        p = '  ' * ind; t = s[0]
        if t == 'assign': out.append(p + '%s := %s mod 1000;' % (s[1], e_pas(s[2])))
        elif t == 'print': out.append(p + 'ShowMessage(%s);' % e_pas(s[1]))
        elif t == 'break': out.append(p + 'break;')
        elif t == 'continue': out.append(p + 'continue;')
        elif t == 'if':
            out.append(p + 'if %s then' % c_pas(s[1])); out.append(p + 'begin'); out += pas(s[2], ind + 1, loopkinds); out.append(p + 'end')
            if s[3]: out.append(p + 'else'); out.append(p + 'begin'); out += pas(s[3], ind + 1, loopkinds); out.append(p + 'end')
            out[-1] += ';'
        elif t == 'for':
            out.append(p + 'for %s := %d to %d do' % (s[1], s[2], s[3])); out.append(p + 'begin'); out.append(p + '  ShowMessage(%s);' % s[1]); out += pas(s[4], ind + 1, loopkinds); out.append(p + 'end;')
        elif t == 'while':
            out.append(p + '%s := 0;' % s[1]); out.append(p + 'while %s < %d do' % (s[1], s[2])); out.append(p + 'begin'); out.append(p + '  %s := %s + 1;' % (s[1], s[1])); out += pas(s[3], ind + 1, loopkinds); out.append(p + 'end;')
        elif t == 'repeat':
            out.append(p + '%s := 0;' % s[1]); out.append(p + 'repeat'); out.append(p + '  %s := %s + 1;' % (s[1], s[1])); out += pas(s[3], ind + 1, loopkinds); out.append(p + 'until %s >= %d;' % (s[1], s[2]))
        elif t == 'case':
            out.append(p + 'case %s of' % e_pas(s[1]))
            for l, body in s[2]:
                out.append(p + '  %d:' % l); out.append(p + '  begin'); out += pas(body, ind + 2, loopkinds); out.append(p + '  end;')
            if s[3] is not None: out.append(p + '  else'); out += pas(s[3], ind + 2, loopkinds)
            out.append(p + 'end;')
    return out
def cfam(ss, ind, js):
    out = []
    for s in ss:
        p = '  ' * ind; t = s[0]
        if t == 'assign': out.append(p + '%s = %s %% 1000;' % (s[1], e_c(s[2])))
        elif t == 'print': out.append(p + 'ShowMessage(%s);' % e_c(s[1]))
        elif t == 'break': out.append(p + 'break;')
        elif t == 'continue': out.append(p + 'continue;')
        elif t == 'if':
            out.append(p + 'if %s {' % c_c(s[1])); out += cfam(s[2], ind + 1, js)
            if s[3]: out.append(p + '} else {'); out += cfam(s[3], ind + 1, js)
            out.append(p + '}')
        elif t == 'for':
            out.append(p + 'for (%s = %d; %s <= %d; %s++) {' % (s[1], s[2], s[1], s[3], s[1])); out.append(p + '  ShowMessage(%s);' % s[1]); out += cfam(s[4], ind + 1, js); out.append(p + '}')
        elif t == 'while':
            out.append(p + '%s = 0;' % s[1]); out.append(p + 'while (%s < %d) {' % (s[1], s[2])); out.append(p + '  %s++;' % s[1]); out += cfam(s[3], ind + 1, js); out.append(p + '}')
        elif t == 'repeat':
            out.append(p + '%s = 0;' % s[1]); out.append(p + 'do {'); out.append(p + '  %s++;' % s[1]); out += cfam(s[3], ind + 1, js); out.append(p + '} while (!(%s >= %d));' % (s[1], s[2]))
        elif t == 'case':
            out.append(p + 'switch (%s) {' % e_c(s[1]))
            for l, body in s[2]:
                out.append(p + '  case %d:' % l); out += cfam(body, ind + 2, js); out.append(p + '    break;')
            if s[3] is not None: out.append(p + '  default:'); out += cfam(s[3], ind + 2, js)
            out.append(p + '}')
    return out
def bas(ss, ind):
    out = []
    for s in ss:
        p = '  ' * ind; t = s[0]
        if t == 'assign': out.append(p + '%s = %s Mod 1000' % (s[1], e_b(s[2])))
        elif t == 'print': out.append(p + 'ShowMessage(%s)' % e_b(s[1]))
        elif t in ('break', 'continue'): out.append(p + ('Exit ' if t == 'break' else 'Continue ') + '@LOOP@')
        elif t == 'if':
            out.append(p + 'If %s Then' % c_b(s[1])); out += bas(s[2], ind + 1)
            if s[3]: out.append(p + 'Else'); out += bas(s[3], ind + 1)
            out.append(p + 'End If')
        elif t == 'for':
            body = bas(s[4], ind + 1)
            out.append(p + 'For %s = %d To %d' % (s[1], s[2], s[3])); out.append(p + '  ShowMessage(%s)' % s[1]); out += [l.replace('@LOOP@', 'For') if l.endswith('@LOOP@') and innermost(l) else l for l in body]; out.append(p + 'Next')
        elif t == 'while':
            body = bas(s[3], ind + 1)
            out.append(p + '%s = 0' % s[1]); out.append(p + 'While %s < %d' % (s[1], s[2])); out.append(p + '  %s = %s + 1' % (s[1], s[1])); out += [l.replace('@LOOP@', 'While') if l.endswith('@LOOP@') else l for l in body]; out.append(p + 'Wend')
        elif t == 'repeat':
            body = bas(s[3], ind + 1)
            out.append(p + '%s = 0' % s[1]); out.append(p + 'Do'); out.append(p + '  %s = %s + 1' % (s[1], s[1])); out += [l.replace('@LOOP@', 'Do') if l.endswith('@LOOP@') else l for l in body]; out.append(p + 'Loop Until %s >= %d' % (s[1], s[2]))
        elif t == 'case':
            out.append(p + 'Select Case %s' % e_b(s[1]))
            for l, body in s[2]:
                out.append(p + '  Case %d' % l); out += bas(body, ind + 2)
            if s[3] is not None: out.append(p + '  Case Else'); out += bas(s[3], ind + 2)
            out.append(p + 'End Select')
    return out
def innermost(l): return True
decl_vars = VARS + ['i%d' % d for d in range(5)] + ['w%d' % d for d in range(5)] + ['r%d' % d for d in range(5)]
init = [('v0', 3), ('v1', -7), ('v2', 12), ('v3', 0)]
with open('cf.pas', 'w') as f:
    f.write('var\n  %s: integer;\nbegin\n' % ', '.join(decl_vars))
    for v, x in init: f.write('  %s := %d;\n' % (v, x))
    f.write('\n'.join(pas(prog, 1, [])) + '\n')
    f.write('  ShowMessage(v0 + v1 + v2 + v3);\nend.\n')
with open('cf.js', 'w') as f:
    f.write('var %s;\n' % ', '.join(decl_vars))
    for v, x in init: f.write('%s = %d;\n' % (v, x))
    f.write('\n'.join(cfam(prog, 0, True)) + '\n')
    f.write('ShowMessage(v0 + v1 + v2 + v3);\n')
with open('cf.cpp', 'w') as f:
    f.write('int %s;\n{\n' % ', '.join(decl_vars))
    for v, x in init: f.write('  %s = %d;\n' % (v, x))
    f.write('\n'.join(cfam(prog, 1, False)) + '\n')
    f.write('  ShowMessage(v0 + v1 + v2 + v3);\n}\n')
with open('cf.vbs', 'w') as f:
    f.write('Dim %s As Integer\n' % ', '.join(decl_vars))
    for v, x in init: f.write('%s = %d\n' % (v, x))
    f.write('\n'.join(bas(prog, 0)) + '\n')
    f.write('ShowMessage(v0 + v1 + v2 + v3)\n')
