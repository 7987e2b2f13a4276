' Arithmetic: result kinds, Real division, \ and Mod signs, overflow to Real, general format
ShowMessage 7 / 2
ShowMessage 6 / 2
ShowMessage 7 \ 2
ShowMessage -7 \ 2
ShowMessage -7 Mod 3
ShowMessage 7 Mod -3
ShowMessage 2 + 3 * 4
ShowMessage 0.1 + 0.2
ShowMessage 1 / 3
ShowMessage 9223372036854775807 + 1
ShowMessage 1E15
ShowMessage 0.0001
ShowMessage 0.00001
ShowMessage 123456789 * 1000
ShowMessage 2.5 * 2
ShowMessage -(-9223372036854775807 - 1)
ShowMessage -9223372036854775807 - 2
ShowMessage 1.5E-7
ShowMessage 123456.789
ShowMessage 2E20
