' Constants fold in any order, typed arrays, a script name shadowing a library name, hex and character codes
Const Lot = 10000
Const Half = Lot \ 2
Const Name = "MA" & "Cross"
Const Pi2 = 3.14159 * 2
Const Late = Later + 1
Const Later = 41
Dim r(1 To 3) As Integer
Dim Max As Integer
ShowMessage Half
ShowMessage Name
ShowMessage Pi2
ShowMessage Late
r(2) = Lot
ShowMessage r(2)
Max = 3
ShowMessage Max
ShowMessage &HFF + 1
ShowMessage Chr(&H41) & Chr(66)
