// A printout: its own colours, left alone by the page colour check. Not compiled.
const QString soluk = u"#64748b"_s;
