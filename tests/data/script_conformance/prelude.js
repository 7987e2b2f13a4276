function ShowMessage(s) { console.log(String(s)); }
