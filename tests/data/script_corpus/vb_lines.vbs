' Lines: ":" separators, " _" continuations, Rem and ' comments, one-line If, calls without parentheses
Option Explicit
Rem a whole line of remarks, with "quotes" and ' marks
Dim a_, _b, total : a_ = 1 : _b = 2 ' two statements after the Dim
total = a_ + _
        _b + _
        3
ShowMessage total : Rem the rest is a remark: ShowMessage "no"
ShowMessage "It ""quoted"" ' not a comment"
ShowMessage ("a") & "b"
ShowMessage (1 + 2) * 3
ShowMessage(4)
If total > 5 Then ShowMessage "big" Else ShowMessage "small"
If total > 50 Then ShowMessage "huge" Else ShowMessage "not huge" : ShowMessage "still else"
If total > 5 Then If total > 50 Then ShowMessage "inner then" Else ShowMessage "inner else"
If total < 5 Then ShowMessage "no" : ShowMessage "no either"
If total = 6 Then
  ShowMessage "block"
ElseIf total = 7 Then
  ShowMessage "no"
Else
  ShowMessage "no"
End If
If total = 7 Then
ElseIf total = 6 Then ShowMessage "ElseIf on the same line"
End If
Call ShowMessage("via Call")
Call MsgBox("MsgBox too")
