Try
Throw 1
End Try
