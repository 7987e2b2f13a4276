' The names only Basic has: Len UCase LCase CStr Mid Left Right InStr CInt CLng CDbl CBool IsNull IsEmpty IsArray vbCrLf vbTab, MsgBox
Dim s As String
Dim e, a
s = "Basic Script"
ShowMessage Len(s) & " " & UCase(s) & " " & LCase(s)
ShowMessage Mid(s, 7) & "|" & Mid(s, 1, 5) & "|" & Left(s, 2) & "|" & Right(s, 3) & "|" & Mid(s, 20) & "|"
ShowMessage InStr(s, "Script") & " " & InStr(s, "x")
ShowMessage CInt(2.5) & " " & CLng("-2.9") & " " & CDbl("1.25") * 2 & " " & CBool("false") & " " & CStr(1.50) & "!"
ShowMessage IsNull(Null) & " " & IsEmpty(e) & " " & IsArray(e) & " " & IsEmpty(Unassigned)
a = Array()
ShowMessage IsArray(a) & " " & LBound(a) & " " & UBound(a)
ShowMessage Len("a" & vbCrLf & "b") & " " & Len(vbTab & vbCr & vbLf)
ShowMessage "tab[" & vbTab & "]"
MsgBox "from MsgBox"
ShowMessage IIf(Len(s) > 5, "long", "short")
e = "abc"
ShowMessage e(1)
