' Typed assignment: rule R and conversions of texts (Basic has no Byte, Word or Char: their rules written out)
Dim i As Integer
Dim s As String
Dim r As Double
Dim bo As Boolean
i = 2.1 : ShowMessage i
i = 2.5 : ShowMessage i
i = -0.5 : ShowMessage i
i = -2.9 : ShowMessage i
i = 2.0 : ShowMessage i
ShowMessage -1 And 255
ShowMessage 256 + 7 And 255
ShowMessage 65537 And 65535
ShowMessage Chr(65)
ShowMessage Left("xyz", 1)
s = 1.50 : ShowMessage s
r = 3 : ShowMessage r
r = "2.25" : ShowMessage r * 2
i = "7" : ShowMessage i + 1
i = "2.1" : ShowMessage i
bo = "TRUE" : ShowMessage bo
bo = 2 : ShowMessage bo
i = True : ShowMessage i
i = " 12 " : ShowMessage i
i = "abc"
