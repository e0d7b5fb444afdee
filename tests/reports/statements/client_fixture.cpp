/*
 * Fills a test database with five clients and their movements by running a fixed list of SQL
 * inserts in order, so that every statement test starts from the same accounts. Client rows come
 * first, then invoices each followed by their detail lines, the credit note, the work-in-progress
 * lines, and payment headers each followed by their detail lines. Invoice lines give only
 * quantity, price, rate and, where set, discount, and the situation tests read invoice 1 back as a
 * debit of 1 190, that is 1 x 1000 at 19 %. The dates straddle November 2026, the period the tests
 * reach through novemberFirst and novemberLast.
 */
#include "client_fixture.h"

// Client 1's movements up to 30 November 2026 add up, as the tests expect, to debits 500 + 1 190 +
// 535 = 2 225 and credits 500 + 100 + 300 + 180 + 20 + 400 = 1 500, a balance of 725. Its work not
// yet invoiced is 80 + 40 = 120, the line of 70 carrying invoice 1 being left out, and its STB
// cheque of 400 due in January is what is still to fall due.
void addClientMovements(TestDatabase& base)
{
    // Each statement is converted from UTF-8 because several literals hold accented text such as
    // 'Espèce' and 'Chèque', which the reports later print and the tests match. The statements run
    // one by one in list order, a detail row always after the header row with the same number.
    // Client 4's report of 10 against regsolde_initial 9.9995 leaves a difference of 0.0005.
    // Payment 3 splits into 180 cash with a remise of 20, which the situation shows as two
    // separate credit lines.
    for (const char* sql : {
             "insert into client (client, identite, report, datereport, regsolde_initial) "
             "values (1, 'ALPHA SERVICES', 500, '2026-09-15', 500)",
             "insert into client (client, identite) values (2, 'BETA CONSEIL')",
             "insert into client (client, identite) values (3, 'GAMMA ETUDES')",
             "insert into client (client, identite, report, datereport, regsolde_initial) "
             "values (4, 'DELTA SOLDE', 10, '2026-01-01', 9.9995)",
             "insert into client (client, identite, report, datereport) values (5, 'EPSILON REPORT', 20, '2026-01-01')",
             // Before the period: 1 190 with 19 %, 800 of it paid.
             "insert into clifacture (nfacture, ntype, datele, client, identite, timbre, regle) "
             "values (1, 1, '2026-10-05', 1, 'ALPHA SERVICES', 0, 800)",
             "insert into clifacturedetail (nfacture, lg, quantite, prix, tva) values (1, 1, 1, 1000, 19)",
             // Inside: 535 at 7 %, and a 13 % line of no amount.
             "insert into clifacture (nfacture, ntype, datele, client, identite, timbre, regle) "
             "values (2, 1, '2026-11-10', 1, 'ALPHA SERVICES', 0, 0)",
             "insert into clifacturedetail (nfacture, lg, quantite, prix, tva) values (2, 1, 1, 500, 7)",
             "insert into clifacturedetail (nfacture, lg, quantite, prix, tva) values (2, 2, 0, 50, 13)",
             // After: 357, nothing ever settled on it.
             "insert into clifacture (nfacture, ntype, datele, client, identite, timbre) "
             "values (3, 1, '2026-12-15', 1, 'ALPHA SERVICES', 0)",
             "insert into clifacturedetail (nfacture, lg, quantite, prix, tva) values (3, 1, 1, 300, 19)",
             "insert into clifacture (nfacture, ntype, datele, client, identite, timbre, regle) "
             "values (4, 1, '2026-11-05', 2, 'BETA CONSEIL', 0, 100)",
             "insert into clifacturedetail (nfacture, lg, quantite, prix, tva) values (4, 1, 1, 100, 0)",
             "insert into clifacture (nfacture, ntype, datele, client, identite, timbre, regle) "
             "values (5, 1, '2026-11-07', 3, 'GAMMA ETUDES', 0, 50)",
             "insert into clifacturedetail (nfacture, lg, quantite, prix, tva) values (5, 1, 1, 50, 0)",
             // A credit note of 100 before the period.
             "insert into cliavoir (nfacture, ntype, datele, client, identite, htaxe, tva, timbre) "
             "values (1, 1, '2026-10-20', 1, 'ALPHA SERVICES', 100, 0, 0)",
             // Work not yet invoiced: 80 before the period, 40 inside; 70 already invoiced.
             "insert into encoursdetail (numero, client, nom, datele, quantite, prix, tva) "
             "values (1, 1, 'ALPHA SERVICES', '2026-10-25', 1, 80, 0)",
             "insert into encoursdetail (numero, client, nom, datele, quantite, prix, tva) "
             "values (2, 1, 'ALPHA SERVICES', '2026-11-12', 1, 40, 0)",
             "insert into encoursdetail (numero, client, nom, datele, quantite, prix, tva, nfacture) "
             "values (3, 1, 'ALPHA SERVICES', '2026-10-02', 1, 70, 0, 1)",
             // The opening balance paid in cash; a cheque received before the period and due in
             // it; cash and a cheque due after it received inside.
             "insert into clientreg (nreglement, datele, client, identite) values (1, '2026-09-20', 1, 'ALPHA SERVICES')",
             "insert into clientregdetail (nreglement, lg, piece, nature, motant, remise) "
             "values (1, 1, 'CAISSE', 'Espèce', 500, 0)",
             "insert into clientreg (nreglement, datele, client, identite) values (2, '2026-10-28', 1, 'ALPHA SERVICES')",
             "insert into clientregdetail (nreglement, lg, piece, nature, motant, remise, echeance, numeropiece) "
             "values (2, 1, 'BIAT', 'Chèque', 300, 0, '2026-11-15', '1001')",
             "insert into clientreg (nreglement, datele, client, identite) values (3, '2026-11-20', 1, 'ALPHA SERVICES')",
             "insert into clientregdetail (nreglement, lg, piece, nature, motant, remise) "
             "values (3, 1, 'CAISSE', 'Espèce', 180, 20)",
             "insert into clientregdetail (nreglement, lg, piece, nature, motant, remise, echeance, numeropiece) "
             "values (3, 2, 'STB', 'Chèque', 400, 0, '2027-01-10', '2002')",
             // The credit note spent in a payment is not counted a second time.
             "insert into clientregdetail (nreglement, lg, piece, nature, motant, remise, navoir) "
             "values (3, 3, 'AVOIR', 'Avoir', 100, 0, 1)",
             "insert into clientreg (nreglement, datele, client, identite) values (4, '2026-11-06', 2, 'BETA CONSEIL')",
             "insert into clientregdetail (nreglement, lg, piece, nature, motant, remise, echeance, numeropiece) "
             "values (4, 1, 'UIB', 'Effet', 100, 0, '2026-12-31', 'T7')",
             "insert into clientreg (nreglement, datele, client, identite) values (5, '2026-11-08', 3, 'GAMMA ETUDES')",
             "insert into clientregdetail (nreglement, lg, piece, nature, motant, remise) "
             "values (5, 1, 'CAISSE', 'Espèce', 50, 0)",
             // December: client 3's cash comes back unpaid.
             "insert into clientreg (nreglement, datele, client, identite) values (6, '2026-12-05', 3, 'GAMMA ETUDES')",
             "insert into clientregdetail (nreglement, lg, piece, nature, motant, remise, dateregimpaye) "
             "values (6, 1, 'RETOUR', 'Impayé', 50, 0, '2026-12-20')",
         })
        base.exec(QString::fromUtf8(sql));
}
