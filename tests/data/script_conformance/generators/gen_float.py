#!/usr/bin/env python3
# Random doubles through FloatToStr, the expected text from the general format
# rule (15 significant digits, ties to even, fixed for 1E-4 <= |x| < 1E15):
# gen_float.py SEED writes float.pas and float.expected.
import random, struct, decimal, sys
def general(x):
    if x == 0: return '0'
    if x == int(x) and abs(x) < 1e15: return str(int(x))
    s = '%.14e' % x   # 15 significant digits, ties to even
    mant, exp = s.split('e'); exp = int(exp)
    digits = mant.replace('-', '').replace('.', '').rstrip('0') or '0'
    neg = x < 0
    if 1e-4 <= abs(float(s)) < 1e15:
        d = decimal.Decimal(s)
        t = format(d, 'f')
        if '.' in t: t = t.rstrip('0').rstrip('.')
        return t
    m = digits[0] + ('.' + digits[1:] if len(digits) > 1 else '')
    return ('-' if neg else '') + m + 'E' + str(exp)
if __name__ == '__main__':
    random.seed(int(sys.argv[1]) if len(sys.argv) > 1 else 1)
    vals = []
    for i in range(400):
        k = random.random()
        if k < 0.3: x = random.uniform(-1000, 1000)
        elif k < 0.5: x = round(random.uniform(-10, 10), random.randint(1, 6))
        elif k < 0.7: x = random.uniform(0, 1) * 10 ** random.randint(-12, 20)
        elif k < 0.8: x = random.randint(-10**6, 10**6) / 10 ** random.randint(1, 5)
        elif k < 0.9: x = struct.unpack('d', struct.pack('Q', random.getrandbits(62) | (1 << 62) if random.random() < 0.5 else random.getrandbits(63)))[0]
        else: x = float(random.choice(['1e15', '999999999999999.5', '0.0001', '9.99999999999999e-5', '1e14', '123456789012345.5', '0.000099999999999999995', '5e-324', '2.5', '1e-4']))
        if x != x or x in (float('inf'), float('-inf')): continue
        vals.append(x)
    with open('float.pas', 'w') as f:
        f.write('var\n  x: double;\nbegin\n')
        for x in vals: f.write('  x := %s;\n  ShowMessage(FloatToStr(x));\n' % repr(x).replace('e', 'E'))
        f.write('end.\n')
    with open('float.expected', 'w') as f:
        for x in vals: f.write(general(x) + '\n')
