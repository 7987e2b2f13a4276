// Blank before the block
AddToLog("ran");
 [Config]
SyntaxType=JScript
