#!/usr/bin/env python3
# Random string programs (Copy, Pos, Delete, Insert, UpperCase, LowerCase, Trim,
# StringReplace, IntToStr, concatenation) in PascalScript, C++Script and
# BasicScript: gen_strings.py SEED writes st.pas, st.cpp and st.vbs. Free Pascal
# gives the expected output.
import random, sys
random.seed(int(sys.argv[1]))
SV = ['s0', 's1', 's2']
def ival(d=1):
    k = random.random()
    if d == 0 or k < 0.5: return str(random.randint(-2, 12))
    if k < 0.7: return 'Length(%s)' % random.choice(SV)
    if k < 0.85: return 'Pos(%s, %s)' % (sexpr(0), random.choice(SV))
    return '(%s + %s)' % (ival(d - 1), ival(d - 1))
LIT = ['ab', 'bb', 'xyz', '  ', '', 'EUR', 'usd', '1.5', 'a b', '--', 'aa']
def lit(): return "'" + random.choice(LIT) + "'"
def sexpr(d=2):
    k = random.random()
    if d == 0 or k < 0.3: return random.choice(SV) if random.random() < 0.6 else lit()
    if k < 0.45: return '%s + %s' % (sexpr(d - 1), sexpr(d - 1))
    if k < 0.6: return 'Copy(%s, %s, %s)' % (sexpr(d - 1), ival(), ival())
    if k < 0.67: return 'UpperCase(%s)' % sexpr(d - 1)
    if k < 0.72: return 'LowerCase(%s)' % sexpr(d - 1)
    if k < 0.8: return 'Trim(%s)' % sexpr(d - 1)
    if k < 0.9: return 'StringReplace(%s, %s, %s)' % (sexpr(d - 1), lit(), sexpr(0))
    return 'IntToStr(%s)' % ival()
lines = []
for i in range(150):
    k = random.random(); v = random.choice(SV)
    if k < 0.35: lines.append(('assign', v, sexpr()))
    elif k < 0.5: lines.append(('delete', v, ival(), ival()))
    elif k < 0.65: lines.append(('insert', sexpr(1), v, ival()))
    elif k < 0.75: lines.append(('limit', v))
    else: lines.append(('show', sexpr()))
    if random.random() < 0.3: lines.append(('show', "'[' + %s + ']'" % v))
def pas_stmt(l):
    t = l[0]
    if t == 'assign': return '%s := %s;' % (l[1], l[2])
    if t == 'delete': return 'Delete(%s, %s, %s);' % (l[1], l[2], l[3])
    if t == 'insert': return 'Insert(%s, %s, %s);' % (l[1], l[2], l[3])
    if t == 'limit': return 'if Length(%s) > 40 then %s := Copy(%s, 1, 20);' % (l[1], l[1], l[1])
    return 'ShowMessage(%s);' % l[1]
with open('st.pas', 'w') as f:
    f.write('var\n  s0, s1, s2: string;\nbegin\n  s0 := %s; s1 := %s; s2 := %s;\n' % ("'Hello'", "'EURUSD 1.0850'", "' a-b '"))
    for l in lines: f.write('  ' + pas_stmt(l) + '\n')
    f.write('  ShowMessage(s0 + s1 + s2);\nend.\n')
def conv(text, basic):
    return text.replace("'", '"')
def other_stmt(l, basic):
    t = l[0]; c = lambda s: conv(s, basic); end = '' if basic else ';'
    if t == 'assign': return '%s = %s%s' % (l[1], c(l[2]), end)
    if t == 'delete': return 'Delete(%s, %s, %s)%s' % (l[1], c(l[2]), c(l[3]), end)
    if t == 'insert': return 'Insert(%s, %s, %s)%s' % (c(l[1]), l[2], c(l[3]), end)
    if t == 'limit':
        if basic: return 'If Length(%s) > 40 Then %s = Copy(%s, 1, 20)' % (l[1], l[1], l[1])
        return 'if (Length(%s) > 40) %s = Copy(%s, 1, 20);' % (l[1], l[1], l[1])
    return 'ShowMessage(%s)%s' % (c(l[1]), end)
with open('st.cpp', 'w') as f:
    f.write('string s0 = "Hello", s1 = "EURUSD 1.0850", s2 = " a-b ";\n{\n')
    for l in lines: f.write('  ' + other_stmt(l, False) + '\n')
    f.write('  ShowMessage(s0 + s1 + s2);\n}\n')
with open('st.vbs', 'w') as f:
    f.write('Dim s0 As String = "Hello", s1 As String = "EURUSD 1.0850", s2 As String = " a-b "\n')
    for l in lines: f.write(other_stmt(l, True) + '\n')
    f.write('ShowMessage(s0 + s1 + s2)\n')
